#pragma once

#include <vector>

#include "engine/scene/Layer.hpp"
#include "engine/ui/Widget.hpp"

class MyGradient;
namespace engine {
class Node;
class Ref;
class ScrollView;
class Text;
}  // namespace engine

/// The shop in which the hero's head is chosen: all 22 heads in a scrolling grid of two columns.
/// Unlocked heads can be chosen, locked ones open their mission dialog, heads unlocked since the
/// player last looked carry a badge and the grid scrolls to the first of them. When the shop
/// closes, the hero takes the chosen head and the home screen updates its new-head marker.
class shopLayer : public engine::Layer {
 public:
  /// A new shop, set up and autoreleased, or null when its set-up failed.
  static shopLayer* create();

  /// Takes the catalogue's size; no items yet.
  shopLayer();
  /// Tells the game layer to put on the chosen head and the home screen to check its marker,
  /// unregisters its messages and lets go of the items.
  ~shopLayer() override;

  /// Unlocks head 0 on the first opening, registers "NSG_SHOP_MISSION" and "MSG_REMOVE_SHOP",
  /// and builds the backdrop, the screen and the grid.
  bool init() override;

  /// A full-screen backdrop in the background's colour now shown (the profile's "colorId").
  void initBgColor();
  /// Loads "shop.csb": the back button and the top bar close the shop; the header shows the
  /// catalogue's size.
  void initUI();
  /// Builds the grid: one "RoleItem.csb" item per head, two a row, 297 units apart.
  void initAllBtns();
  /// Shows each head's state (picture, lock cover, badge, the frame of the worn head) and the
  /// number of unlocked heads, then scrolls to the first head with a badge, if any.
  void refreshBtnsState();

  /// Where the grid scrolls for a new head whose place gives `percent` (of the scroll content's
  /// height): 0 up to 30, +10 up to 50, +20 up to 80, unchanged above.
  static float scrollPercentFor(float percent);

  /// The back button or the top bar, on the touch's end: the click sound, and the shop closes.
  void btnCloseTouch(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// A head button, on the touch's end: clears the head's badge; a locked head opens its mission
  /// dialog, the worn head closes the shop, another unlocked head becomes the worn one.
  void btnHeadTouch(engine::Ref* sender, engine::Widget::TouchEventType type);
  /// "NSG_SHOP_MISSION": refreshes the heads.
  void msgMission(engine::Ref* sender);
  /// "MSG_REMOVE_SHOP": the shop empties and removes itself.
  void msgRemoveShop(engine::Ref* sender);

  int catalogueSize = 0;                     ///< records in the head catalogue (22)
  engine::ScrollView* scrollView = nullptr;  ///< the grid, "scrollView"
  MyGradient* backdrop = nullptr;            ///< the backdrop
  engine::Node* layoutRoot = nullptr;        ///< root of "shop.csb"
  engine::Text* openCountText = nullptr;     ///< "txt_openCount": unlocked heads
  engine::Widget* headerNode = nullptr;      ///< "root_head", the header in the grid
  std::vector<engine::Node*> headItems;      ///< item panels by head id, one reference each
  int headCount = 22;                        ///< items built
  int columns = 2;                           ///< items a row
};
