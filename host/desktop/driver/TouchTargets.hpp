#pragma once

#include <optional>

#include "engine/base/Types.hpp"

namespace engine {
class Node;
class ScrollView;
class Widget;
}  // namespace engine

namespace host {

/// The widget that takes a touch beginning at `point` (design units) in the tree under `root`:
/// of the touch-enabled widgets that a touch can reach (visible and enabled, with their
/// ancestors) and whose area holds the point, the one drawn last, which hears the touch first.
/// Null when the touch goes past every widget to the layers below them (a round's own touch).
const engine::Widget* widgetTakingTouch(const engine::Node& root, const engine::Vec2& point);

/// Where a finger that stands for the round's own touch (the space bar, a game controller's
/// button) goes down in the visible area `visible`: its centre, or else a point a third of the
/// way from its bottom or top, whichever no widget takes (widgetTakingTouch); none when widgets
/// take them all, as a screen over the round (settings, shop, dialogs, game over, pause) does, so
/// such a finger never presses a button.
std::optional<engine::Vec2> roundFingerPoint(const engine::Node& root, const engine::Rect& visible);

/// The scroll view that a scroll at `point` moves: the one that takes a touch there, or holds
/// the widget that does (a head of the shop's grid). Null when the widget there is in no scroll
/// view.
const engine::ScrollView* scrollViewAt(const engine::Node& root, const engine::Vec2& point);

/// The scroll view that scroll keys move: of the scroll views a touch can reach, the one drawn
/// last, when a touch at its centre goes to it (no dialog covers it). Null otherwise.
const engine::ScrollView* scrollViewForKeys(const engine::Node& root);

}  // namespace host
