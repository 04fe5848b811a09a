#include "screens/ShopData.h"

#include "screens/Missions.h"
#include "state/ProfileKeys.h"

const std::map<int, ShopData>& shopCatalogue() {
  static const std::map<int, ShopData> catalogue = [] {
    std::map<int, ShopData> records;
    for (int id = 0; id < Missions::kHeadCount; ++id) {
      records[id] = ShopData{id, ProfileKeys::headKey(id), Missions::headFrameName(id)};
    }
    return records;
  }();
  return catalogue;
}
