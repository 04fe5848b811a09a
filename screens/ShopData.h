#pragma once

#include <map>
#include <string>

/// One head of the shop's catalogue.
struct ShopData {
  int headId = 0;         ///< 0 to 21
  std::string unlockKey;  ///< the profile flag "head_" + id
  std::string picture;    ///< the sprite frame "ROLE/ROLE" + id + ".png"
};

/// The head catalogue, by head id: one record for each head 0 to 21, made once for the process.
const std::map<int, ShopData>& shopCatalogue();
