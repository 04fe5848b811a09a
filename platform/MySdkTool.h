#pragma once

#include <atomic>
#include <string>

/// The one object through which the game uses the platform SDK. Creating it registers the
/// game's callbacks with the bridge; its operations forward to the bridge functions with the
/// game's own fixed arguments (ad unit, leaderboard, e-mail addresses, social pages: settings of
/// the build, see platform/SdkConfig.h). It also keeps the consent state that the main scene
/// polls every frame. Used from the frame thread; one instance, never destroyed.
class MySdkTool {
 public:
  /// The singleton, created on the first call; creation registers the callbacks (once).
  static MySdkTool* getMySdkTool();

  /// The singleton once created, else null.
  static MySdkTool* mySdkTool;

  /// The platform has asked for the GDPR consent dialog. Set by the GDPR callback on the SDK's
  /// thread, read by the main scene's frame update; only ever goes from false to true.
  static std::atomic<bool> IsGetGDPRCallBack;

  /// Starts the SDK side at launch: initialises the rewarded video.
  void initSDKTool();

  /// Hands the rewarded-video ad unit to the SDK as a one-element list. The flag is ignored.
  void myInitWithPlacement(bool placement);

  /// Non-zero when a rewarded video is ready. The placement is ignored.
  int myIfSucFetchIncentivizedVideoWithPlacement(const std::string& placement);

  /// Shows a rewarded video; the outcome comes back through the reward callbacks. The placement
  /// is ignored.
  void myShowIncentivizedVideoWithPlacement(const std::string& placement);

  /// Submits the score to the game's leaderboard; the second argument is ignored.
  void mySubmitScore(int score, const std::string& second = std::string());

  /// Opens the feedback e-mail, subject "<product>_ANDROID_<version name>_Feedback". The text
  /// is ignored.
  void mySendEmail(const std::string& text);

  /// Opens the privacy e-mail, subject "<product>_ANDROID_<version name>_PrivacyFeedBack".
  void myPricyEmail();

  /// Opens the game's Facebook page.
  void myFacebook();

  /// Opens the game's Twitter page.
  void myTwitter();

  /// Opens the game's Instagram page.
  void myInstagram();

  /// True on a tall notched screen.
  static bool myIsIphoneX();

  /// Prepares the local tutorial video at the asset path (size in pixels).
  void InitLocalVideo(const std::string& path, int width, int height);

  /// True when the local video can be shown.
  bool IfSucFetchLocalVideo();

  /// Pauses the music and shows the local video; the music comes back when it closes.
  void ShowLocalVideo();

  /// True exactly when the SDK says the user is in a GDPR region (answer 1).
  bool isGDPROK();

  /// Tells the SDK the player's GDPR choice.
  void SetGDPRResult(int result);

  /// Whether the tracking-consent explainer is needed: 0, 1 or 2, of which only 1 asks for it.
  /// Always 0 on this platform.
  int myCheckAttPopUp();

  /// Called every frame: while the tracking-consent state is 0 (not checked), asks
  /// myCheckAttPopUp; 0 or 2 move the state to 1 (no explainer), 1 moves it to 2 and sets
  /// RuntimeParam's canShowATT; any other answer leaves it at 0. Later calls do nothing.
  void myCheckAttState();

  /// The explainer's confirm button: the tracking-consent state becomes 3.
  void myAttRequestATT();

  /// Tracking-consent state: 0 not checked, 1 checked without explainer, 2 explainer requested,
  /// 3 explainer confirmed.
  int getAttState() const { return attState; }

  /// No effect on this platform.
  void ios_delayOpenNotifications();
  /// No effect on this platform.
  void ios_LocalNotifications();

  // Offered for completeness; nothing in the game calls these.

  /// Opens the rating page with the package and store identifiers.
  void myShowRateApp();
  /// Shows the game's leaderboard.
  void myShowLeaderboard();
  /// Shows the game centre.
  void myShowGameCenter();
  /// Signs the player in to the game centre.
  void myLoginGameCenter();
  /// Non-zero when an interstitial may be shown: with the period when it is non-zero, else
  /// without one. The placement is ignored.
  int myIsBigAdAvailableWithPlacementInterval(const std::string& placement, int period);
  /// Shows an interstitial (with the period when it is non-zero); the SDK's answer is dropped.
  void myShowBigAdWithPlacementInterval(const std::string& placement, int period);
  /// Hides the banner.
  void myHideBanner();
  /// No effect.
  void myShowBanner();
  /// No effect.
  void myAttChoiceResult(int result);
  /// No effect.
  void myShowAppWall();
  /// No effect.
  void myShowExitAppWall();

  MySdkTool(const MySdkTool&) = delete;
  MySdkTool& operator=(const MySdkTool&) = delete;

 private:
  /// Sets the tracking-consent state to 0 and registers the game's callbacks.
  MySdkTool();
  ~MySdkTool() = default;

  std::string emailSubject(const char* suffix);

  int attState = 0;
};
