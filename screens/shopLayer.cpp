/*
 * Builds the shop's grid of heads and lets the player wear an unlocked one or see the mission of a
 * locked one. init must run its steps in order, since the grid needs the scroll view and header
 * that initUI finds. The index in headItems, the button's tag and the number in the profile keys
 * are one and the same head id. refreshBtnsState redraws the grid from the profile, both after
 * building and when a mission dialog reports back.
 */
#include "screens/shopLayer.h"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/base/NotificationCenter.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/UserDefault.hpp"
#include "engine/ui/ImageView.hpp"
#include "engine/ui/LayoutHelper.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "game/MyGradient.h"
#include "screens/Missions.h"
#include "screens/ShopData.h"
#include "screens/missionLayer.h"
#include "state/Heads.h"
#include "state/MessageNames.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"

namespace {

constexpr const char* kLayoutFile = "shop.csb";
constexpr const char* kItemFile = "RoleItem.csb";

// The background's palette, by the profile's "colorId".
const engine::Color3B kBgColors[] = {{0, 124, 202}, {0, 138, 134}, {132, 0, 184}, {152, 17, 114}};
constexpr int kBgColorCount = 4;

constexpr float kRowHeight = 297.0f;      // units from one row of the grid to the next
constexpr float kContentExtra = 218.5f;   // units of scroll content beyond the rows
constexpr float kHeaderBelowTop = 80.0f;  // the header's distance below the content's top
constexpr float kItemWidth = 426.0f;
constexpr float kColumnGap = 60.0f;
// 426 + 60 = 486: this has to follow any change to the item width or the gap.
constexpr float kColumnStep = 486.0f;     // item width and gap
constexpr float kGridTopMargin = 100.0f;  // units between the content's top and the first row's top
constexpr int kItemZOrder = 1;

constexpr float kScrollOffset = 118.5f;  // units added to the content height in the scroll place
constexpr float kScrollSeconds = 0.25f;

using Type = engine::Widget::TouchEventType;

// A direct child by name, or null (also for a null parent).
engine::Node* child(engine::Node* parent, const char* name) {
  return parent != nullptr ? parent->getChildByName(name) : nullptr;
}

// Accepts null, so a piece missing from a layout is skipped without a check at each call.
void setNodeVisible(engine::Node* node, bool visible) {
  if (node != nullptr) node->setVisible(visible);
}

// The head button of an item (null for a missing item).
engine::Node* headButton(engine::Node* item) {
  return child(item, "Button_7");
}

}  // namespace

shopLayer* shopLayer::create() {
  return engine::createObject<shopLayer>();
}

shopLayer::shopLayer() : catalogueSize(static_cast<int>(shopCatalogue().size())) {}

shopLayer::~shopLayer() {
  auto* center = engine::NotificationCenter::getInstance();
  // Both messages go out from the destructor, so they are posted whichever way the shop is closed.
  center->postNotification(MSG_SHOPTOGAME);
  center->postNotification(MSG_HOME_CHECK_NEWHERO);
  center->removeObserver(this, NSG_SHOP_MISSION);
  center->removeObserver(this, MSG_REMOVE_SHOP);
  // Gives back the reference initAllBtns took for each item; heads without an item are null
  // entries.
  for (engine::Node* item : headItems) {
    if (item != nullptr) item->release();
  }
}

bool shopLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  // Head 0 is unlocked without a mission. This happens before the grid is built, so its first
  // refresh already shows the head as open.
  if (!profile->getBoolForKey(ProfileKeys::headKey(0).c_str())) {
    profile->setBoolForKey(ProfileKeys::headKey(0).c_str(), true);
  }
  auto* center = engine::NotificationCenter::getInstance();
  center->addObserver(this, NSG_SHOP_MISSION, [this] { msgMission(this); });
  center->addObserver(this, MSG_REMOVE_SHOP, [this] { msgRemoveShop(this); });
  initBgColor();
  initUI();
  initAllBtns();
  return true;
}

void shopLayer::initBgColor() {
  backdrop = MyGradient::create();
  if (backdrop == nullptr) return;
  addChild(backdrop, 0);
  backdrop->setContentSize(engine::Director::getInstance()->getVisibleSize());
  int colorId = engine::UserDefault::getInstance()->getIntegerForKey(ProfileKeys::colorId);
  // A colour index outside the palette (a profile the background never wrote) takes the first.
  if (colorId < 0 || colorId >= kBgColorCount) colorId = 0;
  // The same colour is given for both ends, so the backdrop is plain.
  backdrop->setColor(kBgColors[colorId], kBgColors[colorId]);
}

void shopLayer::initUI() {
  layoutRoot = engine::LayoutLoader::createNodeWithVisibleSize(kLayoutFile);
  if (layoutRoot == nullptr) return;
  addChild(layoutRoot);

  auto* top = dynamic_cast<engine::Widget*>(layoutRoot->getChildByName("root_top"));
  if (top != nullptr) {
    if (engine::Widget* back = engine::LayoutHelper::seekWidgetByName(top, "btn_return")) {
      back->addTouchEventListener([this](engine::Ref* sender, Type type) { btnCloseTouch(sender, type); });
    }
    // The whole bar closes the shop, not just the return button inside it.
    top->setTouchEnabled(true);
    top->addTouchEventListener([this](engine::Ref* sender, Type type) { btnCloseTouch(sender, type); });
  } else {
    engine::log("shopLayer: \"%s\" has no top bar \"root_top\"", kLayoutFile);
  }

  // child accepts a null parent, so a missing "Panel_1" also ends in the null check below.
  scrollView = dynamic_cast<engine::ScrollView*>(child(child(layoutRoot, "Panel_1"), "scrollView"));
  if (scrollView == nullptr) {
    engine::log("shopLayer: \"%s\" has no scroll view \"Panel_1/scrollView\"", kLayoutFile);
    return;
  }
  headerNode = dynamic_cast<engine::Widget*>(scrollView->getChildByName("root_head"));
  if (headerNode == nullptr) {
    engine::log("shopLayer: \"%s\" has no header \"root_head\" in the scroll view", kLayoutFile);
    return;
  }
  openCountText =
      dynamic_cast<engine::Text*>(engine::LayoutHelper::seekWidgetByName(headerNode, "txt_openCount"));
  if (auto* total =
          dynamic_cast<engine::Text*>(engine::LayoutHelper::seekWidgetByName(headerNode, "Text_20_0"))) {
    total->setString(std::to_string(catalogueSize));
  }
}

void shopLayer::initAllBtns() {
  if (scrollView == nullptr) return;
  scrollView->setScrollBarEnabled(false);
  // Rounds up so that a partly filled row gets its space: 22 heads in 3 columns would give 7 full
  // rows and one more, 8 in all. The content would then be 8 * 297 + 218.5 = 2594.5 units high.
  const int rows = headCount / columns + (headCount % columns != 0 ? 1 : 0);
  const float width = scrollView->getContentSize().width;
  scrollView->setInnerContainerSize(
      engine::Size(width, static_cast<float>(rows) * kRowHeight + kContentExtra));
  // Read back from the view, so that the header and the rows are placed against the height it
  // really took.
  const float height = scrollView->getInnerContainerSize().height;
  if (headerNode != nullptr) headerNode->setPositionY(height - kHeaderBelowTop);

  for (int i = 0; i < headCount; ++i) {
    engine::Node* root = engine::LayoutLoader::createNodeWithVisibleSize(kItemFile);
    engine::Node* item = child(root, "Panel_1");
    if (item == nullptr) {
      if (root != nullptr) engine::log("shopLayer: \"%s\" has no item panel \"Panel_1\"", kItemFile);
      headItems.push_back(nullptr);  // the head is left out; the others keep their places
      continue;
    }
    const float columnsWidth = static_cast<float>(columns) * kItemWidth;
    // Half of the width left over by items and gaps is the left margin. With a width of 1500 and 3
    // columns it is (1500 - 1278 - 120) / 2 = 51, so the columns start at 51, 537 and 1023.
    const float x = ((width - columnsWidth) - static_cast<float>(columns - 1) * kColumnGap) * 0.5f +
                    static_cast<float>(i % columns) * kColumnStep;
    const int row = i / columns;
    // Heights count from the bottom, so rows are subtracted from the top. With a content height of
    // 2594.5 the first row lies at 2197.5 and the eighth at 118.5.
    const float y = (height - kGridTopMargin) - static_cast<float>(row + 1) * kRowHeight;
    item->setPosition(engine::Vec2(x, y));

    // Taken before removeFromParent, which drops the parent's reference and could otherwise
    // destroy the item on its way to the scroll view.
    item->retain();  // the reference headItems holds
    item->removeFromParent();
    if (auto* button = dynamic_cast<engine::Widget*>(headButton(item))) {
      // btnHeadTouch reads the head id back from this tag.
      button->setTag(i);
      button->addTouchEventListener([this](engine::Ref* sender, Type type) { btnHeadTouch(sender, type); });
    } else {
      engine::log("shopLayer: \"%s\" has no head button \"Button_7\"", kItemFile);
    }
    scrollView->addChild(item, kItemZOrder);
    headItems.push_back(item);
  }
  refreshBtnsState();
}

void shopLayer::refreshBtnsState() {
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  int unlocked = 0;
  // The count covers the whole catalogue, independent of how many items could be built.
  for (int i = 0; i < catalogueSize; ++i) {
    if (profile->getBoolForKey(ProfileKeys::headKey(i).c_str())) ++unlocked;
  }
  if (openCountText != nullptr) openCountText->setString(std::to_string(unlocked));

  const int worn = profile->getIntegerForKey(ProfileKeys::headId);
  int firstNew = -1;
  for (int j = 0; j < static_cast<int>(headItems.size()); ++j) {
    engine::Node* item = headItems[j];
    engine::Node* button = headButton(item);
    // The mark is cleared on each item and set again further down for the worn head, so a change
    // of head leaves no old mark behind.
    setNodeVisible(child(button, "select"), false);
    if (auto* picture = dynamic_cast<engine::ImageView*>(child(button, "role_small"))) {
      picture->setVisible(true);
      picture->loadTexture(Heads::frameName(j), engine::ImageSource::SPRITE_FRAME);
    }
    if (profile->getBoolForKey(ProfileKeys::newheadKey(j).c_str())) {
      setNodeVisible(child(button, "img_new"), true);
      // Keeps the lowest new id, the one the view scrolls to at the end.
      if (firstNew < 0) firstNew = j;
    }
    // "Panel_6" shows only while the head is locked.
    setNodeVisible(child(item, "Panel_6"), !profile->getBoolForKey(ProfileKeys::headKey(j).c_str()));
    if (j == worn) setNodeVisible(child(button, "select"), true);
  }

  // A new head may have no item, because the profile is checked even for null entries.
  if (firstNew >= 0 && scrollView != nullptr && headItems[firstNew] != nullptr) {
    const float height = scrollView->getInnerContainerSize().height;
    const float y = headItems[firstNew]->getPositionY();
    // Distance from the top as a percentage. With a height of 2594.5, an item at 2197.5 gives
    // about 19.9, which scrollPercentFor turns into 0; one at 118.5 gives exactly 100.
    const float percent = (height + kScrollOffset - y) * 100.0f / height;
    scrollView->scrollToPercentVertical(scrollPercentFor(percent), kScrollSeconds, false);
  }
}

// Adjusts the target in bands with inclusive upper limits: 30 becomes 0, 31 becomes 41, 50 becomes
// 60, 51 becomes 71 and 80 becomes 100. Values above 80 pass unchanged, so 81 stays 81.
float shopLayer::scrollPercentFor(float percent) {
  if (percent <= 30.0f) return 0.0f;
  if (percent <= 50.0f) return percent + 10.0f;
  if (percent <= 80.0f) return percent + 20.0f;
  return percent;
}

void shopLayer::btnCloseTouch(engine::Ref* /*sender*/, Type type) {
  if (type != Type::ENDED) return;
  RuntimeParam::getInstance()->playBtnEffect();
  removeFromParentAndCleanup(true);
}

void shopLayer::btnHeadTouch(engine::Ref* sender, Type type) {
  if (type != Type::ENDED) return;
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (button == nullptr) return;
  const int n = button->getTag();
  engine::UserDefault* profile = engine::UserDefault::getInstance();
  // The new mark is cleared before the lock is checked, so looking at a locked head's mission also
  // counts as having seen it.
  if (profile->getBoolForKey(ProfileKeys::newheadKey(n).c_str())) {
    profile->setBoolForKey(ProfileKeys::newheadKey(n).c_str(), false);
    setNodeVisible(child(button, "img_new"), false);
  }
  if (!profile->getBoolForKey(ProfileKeys::headKey(n).c_str())) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    // The dialog joins the scene, not the shop, and the profile stays as it is; the shop redraws
    // when NSG_SHOP_MISSION arrives.
    if (missionLayer* dialog = missionLayer::create(n)) scene->addChild(dialog);
    return;
  }
  // Tapping the head already worn confirms the choice and closes the shop.
  if (n == profile->getIntegerForKey(ProfileKeys::headId)) {
    removeFromParentAndCleanup(true);
    return;
  }
  // Clearing all marks first saves looking up the previous head and leaves one selected.
  for (engine::Node* item : headItems) setNodeVisible(child(headButton(item), "select"), false);
  setNodeVisible(child(button, "select"), true);
  profile->setIntegerForKey(ProfileKeys::headId, n);
}

void shopLayer::msgMission(engine::Ref* /*sender*/) {
  refreshBtnsState();
}

void shopLayer::msgRemoveShop(engine::Ref* /*sender*/) {
  // The grid items leave the scene here but stay alive through the references in headItems until
  // the destructor releases them.
  removeAllChildren();
  removeFromParentAndCleanup(true);
}
