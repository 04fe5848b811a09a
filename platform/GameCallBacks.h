#pragma once

// The game's answers to the SDK's callbacks. MySdkTool puts them into the callback slots when
// it is created. They run on whichever thread the SDK calls from: they only write flags, a log
// line, and pause or resume the music (all safe from any thread); whatever follows a flag is
// done by the main scene's next frame update.

/// A rewarded video was watched to the end: logs, resumes the music unless the sound is off
/// ("shengyin"), and sets RuntimeParam::rewardFinished. The text is ignored.
void finishRewardADCallBack(const char* text);

/// A rewarded video was closed early or failed: logs, the same music rule, and sets
/// RuntimeParam::rewardNotFinished. The text is ignored.
void notFinishRewardADCallBack(const char* text);

/// A full-screen ad appeared: pauses the music.
void showAdCallBack();

/// The full-screen ad closed: resumes the music unless "bgmusic" is true.
void hideAdCallBack();

/// A full-screen ad was clicked: nothing to do.
void clickAdCallBack();

/// The local tutorial video closed: resumes the music unless "bgmusic" is true.
void LocalVideoCloseCallBack();

/// The SDK asks for the GDPR consent dialog: logs the code; a non-zero code sets
/// MySdkTool::IsGetGDPRCallBack, after which the main scene shows the consent layer.
void showGDPRDialogCallBack(int code, const char* first, const char* second);
