/*
 * Builds the head catalogue inside a static initialiser on the first call; later calls return a
 * reference to that same map.
 */
#include "screens/ShopData.h"

#include "screens/Missions.h"
#include "state/Heads.h"
#include "state/ProfileKeys.h"

const std::map<int, ShopData>& shopCatalogue() {
  static const std::map<int, ShopData> catalogue = [] {
    std::map<int, ShopData> records;
    for (int id = 0; id < Heads::kCount; ++id) {
      records[id] = ShopData{id, ProfileKeys::headKey(id), Heads::frameName(id)};
    }
    return records;
  }();
  return catalogue;
}
