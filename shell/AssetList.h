#pragma once

// Every asset file the game loads by name, in one place: the asset generator makes exactly these
// (tools/assetgen), the asset test walks them (tests/assets) and the game's code may take the
// names from here. A name is a path below the asset root, as the engine's file lookup takes it.

#include <array>
#include <cstddef>

namespace AssetList {

/// Number of hero heads (ids 0 to 21).
inline constexpr int kHeadCount = 22;

/// The pictures whose pixels ship inside the package "temp/challenge", in the order the main
/// scene adds them to the texture cache. Each is stored in the package under its bare file name
/// (so every file name differs); at its plain path lies a checker placeholder of the same size.
inline constexpr std::array<const char*, 41> kPackagedPictures = {
    "ROLE/w0.png",
    "ROLE/w1.png",
    "ROLE/w2.png",
    "ROLE/w3.png",
    "ROLE/w4.png",
    "ROLE/w5.png",
    "ROLE/w6.png",
    "ROLE/w7.png",
    "ROLE/w8.png",
    "ROLE/w9.png",
    "ROLE/w10.png",
    "ROLE/w11.png",
    "ROLE/w12.png",
    "ROLE/w13.png",
    "ROLE/w14.png",
    "ROLE/w15.png",
    "ROLE/w16.png",
    "ROLE/w17.png",
    "ROLE/w18.png",
    "ROLE/w19.png",
    "ROLE/w20.png",
    "ROLE/w21.png",
    "effect/coin/coin2.png",
    "effect/e/skeleton_e.png",
    "effect/hand/skeleton_hand.png",
    "effect/juese1/skeleton_juese1.png",
    "effect/juese2/skeleton_juese2.png",
    "effect/Loading/loading.png",
    "effect/over/t2.png",
    "effect/worm2/skeleton_worm2.png",
    "effect/worm3/skeleton_worm3.png",
    "ROLE/rolePlist.png",
    "shop/shopPlist.png",
    "UI/bg6.png",
    "UI/bgPlist.png",
    "UI/MIANBN.png",
    "UI/NEW SCORE.png",
    "UI/Plist1.png",
    "UI/Plist2.png",
    "UI/zangai1.png",
    "UI/zangai2.png",
};

/// A sprite sheet: its property list and the picture its frames are cut from.
struct SheetFile {
  const char* plist;
  const char* texture;
};

/// The sprite sheets, in the order the main scene loads them.
inline constexpr std::array<SheetFile, 5> kSheets = {{
    {"UI/bgPlist.plist", "UI/bgPlist.png"},
    {"ROLE/rolePlist.plist", "ROLE/rolePlist.png"},
    {"UI/Plist1.plist", "UI/Plist1.png"},
    {"UI/Plist2.plist", "UI/Plist2.png"},
    {"shop/shopPlist.plist", "shop/shopPlist.png"},
}};

/// A sprite frame the code names, and the sheet that holds it (null: any of the sheets).
struct FrameName {
  const char* frame;
  const char* sheet;
};

/// The frames the code asks the sprite-frame cache for (the layouts name further ones).
inline constexpr std::array<FrameName, 32> kCodeFrames = {{
    {"ROLE/ROLE0.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE1.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE2.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE3.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE4.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE5.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE6.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE7.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE8.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE9.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE10.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE11.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE12.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE13.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE14.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE15.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE16.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE17.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE18.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE19.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE20.png", "ROLE/rolePlist.plist"},
    {"ROLE/ROLE21.png", "ROLE/rolePlist.plist"},
    {"ROLE/obstacles.png", "ROLE/rolePlist.plist"},
    {"bg/1.png", "UI/bgPlist.plist"},
    {"bg/2.png", "UI/bgPlist.plist"},
    {"bg/3.png", "UI/bgPlist.plist"},
    {"bg/4.png", "UI/bgPlist.plist"},
    {"bg/5.png", "UI/bgPlist.plist"},
    {"UI/OK.png", nullptr},
    {"UI/onclick.png", nullptr},
    {"UI/Sound off.png", nullptr},
    {"UI/Sound (alt).png", nullptr},
}};

/// A skeletal animation: its JSON and atlas, the atlas's page picture, the animations the code
/// plays and the slots it looks up.
struct SkeletonFile {
  const char* json;
  const char* atlas;
  const char* page;
  std::array<const char*, 2> animations;  // unused entries are null
  const char* slot;                       // null when the code looks up none
};

/// The skeletons: background ornaments, the tutorial's hand, the revive wait, heads 21 and 20.
inline constexpr std::array<SkeletonFile, 7> kSkeletons = {{
    {"effect/e/skeleton.json", "effect/e/skeleton.atlas", "effect/e/skeleton_e.png", {"e", nullptr}, nullptr},
    {"effect/worm2/skeleton.json",
     "effect/worm2/skeleton.atlas",
     "effect/worm2/skeleton_worm2.png",
     {"animation", nullptr},
     nullptr},
    {"effect/worm3/skeleton.json",
     "effect/worm3/skeleton.atlas",
     "effect/worm3/skeleton_worm3.png",
     {"w3", nullptr},
     nullptr},
    {"effect/hand/skeleton.json",
     "effect/hand/skeleton.atlas",
     "effect/hand/skeleton_hand.png",
     {"hold", "song"},
     nullptr},
    {"effect/Loading/loading.json",
     "effect/Loading/loading.atlas",
     "effect/Loading/loading.png",
     {"animation", nullptr},
     "CHALLENGE 14!"},
    {"effect/juese1/skeleton.json",
     "effect/juese1/skeleton.atlas",
     "effect/juese1/skeleton_juese1.png",
     {"animation", nullptr},
     nullptr},
    {"effect/juese2/skeleton.json",
     "effect/juese2/skeleton.atlas",
     "effect/juese2/skeleton_juese2.png",
     {"animation", nullptr},
     nullptr},
}};

/// The layouts (JSON content under the names the code loads).
inline constexpr std::array<const char*, 14> kLayouts = {
    "gameLayer.csb",          "onclickEffect.csb", "homepage.csb",  "fadeoutLayer.csb", "missionLayer.csb",
    "unlockMissionLayer.csb", "shop.csb",          "RoleItem.csb",  "gameover.csb",     "waitAdLayer.csb",
    "pauseLayer.csb",         "Setting.csb",       "gdprLayer.csb", "attLayer.csb",
};

/// The splash pictures, one per range of window widths.
inline constexpr std::array<const char*, 4> kLogos = {
    "logo/Default.png",
    "logo/Default@2x.png",
    "logo/Default-568h@2x.png",
    "logo/Default@2x~ipad.png",
};

/// The background music, played looping.
inline constexpr const char* kMusic = "OGG/audio_bgm.ogg";

/// The sound effects, in the order start-up preloads them.
inline constexpr std::array<const char*, 15> kEffects = {
    "OGG/audio_addscore.ogg",    "OGG/audio_click.ogg",
    "OGG/audio_end_2.ogg",       "OGG/audio_end_3.ogg",
    "OGG/audio_gift.ogg",        "OGG/audio_newecord.ogg",
    "OGG/audio_tutorial.ogg",    "OGG/audio_coin.ogg",
    "OGG/audio_novice_gift.ogg", "OGG/audio_consume_1.ogg",
    "OGG/audio_consume_2.ogg",   "OGG/guang.ogg",
    "OGG/headchuxian.ogg",       "OGG/shop.ogg",
    "OGG/add_coin.ogg",
};

/// The particle burst of a game over: its settings and the picture its particles are cut from
/// (the rectangle 0, 0, 25 × 32 of it).
inline constexpr const char* kBurstParticles = "effect/over/t2.plist";
inline constexpr const char* kBurstPicture = "effect/over/t2.png";
inline constexpr int kBurstFrameWidth = 25;
inline constexpr int kBurstFrameHeight = 32;

/// The font of every text.
inline constexpr const char* kFont = "font/ClearSans-Bold.ttf";

/// The tutorial video handed to the SDK.
inline constexpr const char* kVideo = "video/AAAA_1.mp4";

/// The texture package, copied at launch into the writable folder as "challenge".
inline constexpr const char* kPackage = "temp/challenge";

/// Whether `name` is one of kPackagedPictures.
constexpr bool isPackagedPicture(const char* name) {
  for (const char* packaged : kPackagedPictures) {
    std::size_t i = 0;
    while (packaged[i] != '\0' && packaged[i] == name[i]) ++i;
    if (packaged[i] == '\0' && name[i] == '\0') return true;
  }
  return false;
}

}  // namespace AssetList
