#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/RefPtr.hpp"
#include "engine/base/Types.hpp"
#include "engine/base/Value.hpp"
#include "engine/scene/Layer.hpp"

namespace engine {
class Event;
class Label;
class MotionStreak;
class SkeletonAnimation;
class Sprite;
class SpriteFrame;
class Text;
class Timeline;
class Touch;
}  // namespace engine

/// The layer in which a round is played: the hero, the string, the course and the score.
///
/// The layout "gameLayer.csb" gives the scrolling world ("root_game") and the score text; the
/// hero is an empty sprite in the world carrying the chosen head, and the string is a motion
/// streak that follows him. Each frame the hero moves right by speedX ÷ 60 while the world moves
/// left as much, so he keeps his place on the screen; holding a finger pushes him up, releasing
/// lets him fall. The course is laid out ahead of him in batches of wall pairs and pieces;
/// touching one, or leaving the field, ends the round. Coordinates are design units inside the
/// world, y upwards.
///
/// The fields carry the game's names and are public, as the runtime state's are, so that the
/// desktop host's bot and soak and the tests can read where a round stands. Every sprite and node
/// the layer keeps in a list holds one reference of the layer's.
class gameLayer : public engine::Layer {
 public:
  /// A touch effect of the pool: the node and timeline made from "onclickEffect.csb" (both
  /// retained) and whether the effect is showing now.
  struct ClickEffect {
    engine::Node* node = nullptr;
    engine::Timeline* timeline = nullptr;
    bool busy = false;
  };

  /// One wall or bar of the course: its sprite (a child of the world, held by the list as long
  /// as the obstacle is in it) and the rectangle it covers, lower-left corner and size in world
  /// units, which the hit test uses.
  struct Obstacle {
    engine::RefPtr<engine::Sprite> sprite;
    engine::Rect rect;
  };

  /// The obstacle kinds of drawRectById.
  enum ObstacleKind { CeilingWall = 0, FloorWall = 1, CeilingBar = 2, FloorBar = 3 };

  /// A new layer, set up and autoreleased, or null when its set-up failed (a log line says why).
  static gameLayer* create();

  /// Sets the fields to their initial values, tells the background to scroll and seeds the C
  /// library's random generator with the current time in seconds.
  gameLayer();
  /// Unregisters the layer's messages and releases everything its lists hold.
  ~gameLayer() override;

  /// Registers the messages, loads the layout, prepares the pools and tuning, adds the hero and
  /// the touch listener and starts the per-frame update. False, with a log line, when the layout,
  /// its world "root_game" or its score text "text_score" is missing.
  bool init() override;

  // ---- Set-up steps -----------------------------------------------------------------------

  /// Loads "gameLayer.csb" at the visible size and finds its widgets; false with a log line when
  /// the layout, "root_game" or "root_3"/"text_score" is missing. On a notched screen stretches
  /// the four decorative bands.
  bool initUI();
  /// Stores the visible size, fills the head tables, reads the burst, fills the touch-effect pool
  /// and sets the tuning values of the round and the course generator.
  void initSomething();
  /// Creates the hero at a quarter of the visible width and half the world's height with the head
  /// of the profile's "headId", fits the world to the visible width and creates the string.
  void addBird();
  /// Registers the one-touch listener on the world.
  void initListener();

  // ---- Input and motion -------------------------------------------------------------------

  /// A finger touches: holding starts; during a round a touch effect shows at the hero; the
  /// layer's first touch starts the round. Always claims the touch.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  /// A finger is lifted: holding stops.
  void onTouchEnded(engine::Touch* touch, engine::Event* event);
  /// The platform cancelled a touch (the app was interrupted): treated as a lift.
  void onTouchCancelled(engine::Touch* touch, engine::Event* event);

  /// The per-frame step: nothing on a frame longer than 0.2 s or while paused; otherwise the
  /// horizontal step, the collision pass and, unless the round just ended, the vertical step.
  void update(float dt) override;
  /// Moves the hero right and the world left by speedX ÷ 60 (a fixed step per frame) and puts
  /// the string's head on the hero.
  void heroMoveHorizontal();
  /// Once the round runs, takes the vertical step (verticalStep, pushing while a finger holds or
  /// touched since the last step) and lays out the next batch when the hero has passed
  /// nextBatchX. dt in seconds.
  void heroMoveVertical(float dt);

  /// The hero's height and vertical speed (units, units per second, up > 0).
  struct Flight {
    float y;
    float velocityY;
  };
  /// The horizontal step of one frame: speedX ÷ 60 units.
  float horizontalStep() const;
  /// One vertical step of `dt` seconds from `now`, as the round takes it: accelerated up at
  /// gravity × pushFactor while `push`, down at gravity otherwise, then moved by dt × the new
  /// speed. The desktop bot plans with the same step.
  Flight verticalStep(Flight now, bool push, float dt) const;

  // ---- Course (gameLayerCourse.cpp) -------------------------------------------------------

  /// Lays out one batch: 3 to 5 wall pairs, then a zigzag, steps or wave of pieces.
  void drawRandLine();
  /// Chooses the height, gap and bar length of the next wall pair and moves cursorX to it (one
  /// visible width ahead of the hero for the layer's first pair).
  void drawShuLines();
  /// Clamps gapY to [minGapY, maxGapY].
  void limitHight();
  /// Draws the gap, bar length, step and heights of the pieces that follow the wall pairs.
  void mixLinesRandParam();
  /// Places one L-shaped piece at cursorX, a ceiling piece for side 1 and a floor piece for 0,
  /// moves cursorX to its right end and records the gate there.
  void drawMixLines(int side);
  /// Places one obstacle of the kind (ObstacleKind) at cursorX, from gapY, gapHeight and
  /// barLength, in the world. Virtual so a test can watch every placement.
  virtual void drawRectById(int kind);

  // ---- Collision, scoring, end of the round -----------------------------------------------

  /// The collision pass: leaving the field or touching an obstacle ends the round; the oldest
  /// obstacle half a screen behind the hero is dropped; touch effects behind are freed; a gate
  /// passed scores a point. False when the round ended in this pass (the frame stops there).
  bool checkImpact();
  /// Ends the round: stops the background and the update, hides the course and the hero, bursts,
  /// shakes and shows the game-over screen 1.25 s later.
  void gameOver();

  // ---- Messages ---------------------------------------------------------------------------

  /// "MSG_REMOVE_GAME": the layer removes everything and itself (the tutorial takes over).
  void msgRemoveGame();
  /// "MSG_REMOVE_GAME_AND_ADDGAME": the layer removes itself; a fresh game layer and home screen
  /// join the running scene, the revive is allowed again and the missions are checked.
  void msgRemoveGameAndAddGame();
  /// "MSG_CONTINUE_GAME": after a watched rewarded video the round goes on from where the hero
  /// died, after a countdown of 3 s, with the same score and speed.
  void msgContinuePlay();
  /// "MSG_SHOPTOGAME": the hero takes the head now chosen in the profile.
  void msgShopToGame();

  /// The head the hero wears: the profile's "headId", or head 0 (with a log line) for a stored
  /// value outside 0–21.
  static int currentHeadId();

  // ---- Scene objects ----------------------------------------------------------------------

  std::vector<std::string> headFrameNames;              ///< "ROLE/ROLE0.png" … "ROLE/ROLE19.png"
  engine::SkeletonAnimation* skeletonHead20 = nullptr;  ///< head 20's skeleton (retained), or null
  engine::SkeletonAnimation* skeletonHead21 = nullptr;  ///< head 21's skeleton (retained), or null
  std::vector<ClickEffect> clickEffects;                ///< the pool of touch effects
  engine::ValueMap burstProperties;                     ///< the burst's settings
  engine::SpriteFrame* burstFrame = nullptr;            ///< the burst's picture (retained), or null
  engine::Node* root = nullptr;                         ///< the layout "gameLayer.csb"
  engine::Node* rootBg = nullptr;                       ///< "root_bg", or null
  engine::Node* imgBg = nullptr;                        ///< "img_bg" inside it, or null
  engine::Node* world = nullptr;                        ///< "root_game": the node that scrolls
  engine::Node* root3 = nullptr;                        ///< "root_3": the score panel
  engine::Text* scoreText = nullptr;                    ///< "text_score"
  engine::Sprite* hero = nullptr;                       ///< the empty sprite that carries the head
  engine::Sprite* headSprite = nullptr;                 ///< the spinning head, or null
  engine::MotionStreak* trail = nullptr;                ///< the string
  std::vector<Obstacle> obstacles;                      ///< walls and bars, in placing order

  // ---- Round state ------------------------------------------------------------------------

  bool firstTouch = true;    ///< no touch has started the round yet
  bool holding = false;      ///< a finger is down
  bool pressed = false;      ///< a finger touched since the last vertical step (a tap within a frame counts);
                             ///< cleared when the round stands still and when it resumes
  bool moveReady = true;     ///< the vertical step may run
  float velocityY = 0;       ///< the hero's vertical speed, units per second (up > 0)
  float speedX = 500.0f;     ///< horizontal speed, units per second (speedX ÷ 60 per frame)
  float gravity = 1450.0f;   ///< downward acceleration while released, units per second²
  float pushFactor = 1.1f;   ///< upward acceleration while holding is gravity × pushFactor
  int curScore = 0;          ///< points of the round
  std::deque<float> gateXs;  ///< x positions that each score a point once passed
  float nextBatchX = 0;      ///< x of the newest batch's first wall pair; 0 when none
  float worldHeight = 0;     ///< height of the playing field ("root_game")
  engine::Size visibleSize;  ///< the director's visible size
  int wallThickness = 30;    ///< thickness of every wall and bar
  float trailWidth = 20.0f;  ///< stroke width of the string

  // ---- Course generator -------------------------------------------------------------------

  float cursorX = 0;            ///< x of the next obstacle's left edge; 0 before the first
  float gapY = 0;               ///< centre of the current gap
  float gapHeight = 0;          ///< height of the current gap
  float barLength = 0;          ///< length of a horizontal bar
  float prevGapY = 0;           ///< gapY of the previous wall pair
  float minPairs = 0;           ///< fewest wall pairs in a batch
  float maxPairs = 0;           ///< most wall pairs in a batch
  float minGapY = 0;            ///< lowest gap centre
  float maxGapY = 0;            ///< highest gap centre
  float minPairSpacing = 0;     ///< base of the lower bound of the distance between wall pairs
  float maxPairSpacing = 0;     ///< base of the upper bound
  float lowerSpacingSlope = 0;  ///< how a change of height widens the lower bound
  float upperSpacingSlope = 0;  ///< how a change of height widens the upper bound
  float minWaveCount = 0;       ///< basis of the number of wave steps (low end)
  float maxWaveCount = 0;       ///< basis of the number of wave steps (high end)
  float minMixStep = 0;         ///< shortest horizontal step of the pieces
  float maxMixStep = 0;         ///< longest horizontal step of the pieces
  float waveFactor = 0;         ///< height of floor pieces against the last reference height
  float slopeFactor = 0;        ///< how a change of height lengthens a wave step
  float waveRefY = 0;           ///< reference height of the wave
  float floorTopY = 0;          ///< upper edge of the next floor piece
  float ceilBottomY = 0;        ///< lower edge of the next ceiling piece
  float floorStep = 0;          ///< horizontal step before a floor piece
  float ceilStep = 0;           ///< horizontal step before a ceiling piece
  float mixStep = 0;            ///< horizontal step of the zigzag and wave

 private:
  void registerMessages();
  void attachHead(int headId);
  engine::SkeletonAnimation* skeletonForHead(int headId);
  engine::MotionStreak* createTrail(int headId);
  void showTouchEffect();
  void startRound();
  void pulseScore();
  void shakeRoot();
  void showOverLayer();
  void startCountdown();
  void removeEverything();
  static void saturatingIncrease(const char* key);

  engine::Label* m_countdownLabel = nullptr;  // the continue's 3-2-1, or null
  bool m_obstacleFrameMissing = false;        // said once; later obstacles go without the picture
};
