#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/ui/Widget.hpp"

namespace engine {
class Button;
class Label;
class MotionStreak;
class Node;
class Ref;
class SkeletonAnimation;
class Sprite;
class Text;
}  // namespace engine

/// The guided first round that plays itself. The hero flies as in a round, with no course and
/// no score; once far enough in, he rises while below the middle of the screen and falls while
/// above it, and a hand with a caption shows whether holding or releasing does that. The OK
/// button marks the tutorial as passed and hands over to a game layer with the home screen.
class helpGameLayer : public engine::Layer {
 public:
  /// A new tutorial, set up and autoreleased, or null when its set-up failed.
  static helpGameLayer* create();

  /// The background starts scrolling and the game state becomes Tutorial.
  helpGameLayer();

  /// Builds the screen and the hero and starts the per-frame update. Fails only when the base
  /// layer's set-up fails.
  bool init() override;

  /// Loads "gameLayer.csb" and adds the title, the OK button, the hand and the two captions.
  void initUI();
  /// Fills the head frame names and sets the speed.
  void initSomething();
  /// Builds the hero with the head of the profile's "headId" and the string behind him.
  void addBird();

  /// One frame: nothing when dt (seconds) is over 0.04, else the horizontal then the vertical
  /// step.
  void update(float dt) override;
  /// Moves the hero right and the world left by speedX ÷ 60; the string follows every second
  /// frame.
  void heroMoveHorizontal();
  /// Once the hero is past x 500: rises (below or at the middle height, "hold" prompt) or falls
  /// (above it, "release" prompt) with an acceleration of 1450 units/s², dt in seconds.
  void heroMoveVertical(float dt);

  /// Shows the prompt of step 1 (hold), step 2 (release) or hides it (0); other ids do nothing.
  void tutorialActionById(int id);
  /// Puts the hand at the middle of the screen.
  void tutorialHandShow();
  /// Puts the hand off screen.
  void tutorialHandHide();

  /// The OK button, on the touch's end: marks the tutorial as passed and ends it.
  void btnOkTouch(engine::Node* title, engine::Ref* sender, engine::Widget::TouchEventType type);
  /// Ends the tutorial: the hero stops, a fade covers the screen and 0.5 s later a game layer
  /// and the home screen replace the tutorial.
  void gameOver();

  engine::Sprite* hero = nullptr;                     ///< empty sprite carrying the head
  engine::Sprite* headSprite = nullptr;               ///< spinning head picture, ordinary heads
  engine::SkeletonAnimation* headSkeleton = nullptr;  ///< the head of heads 20 and 21
  engine::MotionStreak* trail = nullptr;              ///< the string behind the hero
  engine::SkeletonAnimation* hand = nullptr;          ///< the hand that shows hold and release
  engine::Node* layoutRoot = nullptr;                 ///< root of "gameLayer.csb"
  engine::Widget* rootBg = nullptr;                   ///< "root_bg"
  engine::Widget* imgBg = nullptr;                    ///< "img_bg"
  engine::Widget* world = nullptr;                    ///< "root_game", the node that scrolls
  engine::Widget* root3 = nullptr;                    ///< "root_3", the score panel
  engine::Text* scoreText = nullptr;                  ///< "text_score"
  engine::Label* tapLabel = nullptr;                  ///< the white caption
  engine::Label* holdLabel = nullptr;                 ///< the red "HOLD" over the caption's gap
  engine::Button* okButton = nullptr;                 ///< ends the tutorial
  std::vector<std::string> headFrameNames;            ///< "ROLE/ROLE0.png" to "ROLE/ROLE19.png"
  int frameCounter = 0;                               ///< frames moved; the string follows on even counts
  engine::Size visibleSize;                           ///< the director's visible size
  float trailWidth = 20.0f;                           ///< stroke width of the string
  float speedX = 500.0f;                              ///< units per second, speedX ÷ 60 per frame
  bool holding = false;                               ///< the demonstration is rising
  float worldHeight = 0.0f;                           ///< content height of the world
  bool localVideoPending = false;                     ///< nothing sets it: the video is never shown
  float velocityY = 0.0f;                             ///< units per second, up positive
  bool moveReady = true;                              ///< the vertical step may run

 private:
  // The prompt shown now (-1 before the first), so the hand's animation is started only when
  // the prompt changes and not restarted every frame.
  int m_promptShown = -1;
};
