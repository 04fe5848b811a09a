#pragma once

// The bridge to the privacy web view of the Java class
// com/lumbrek/privacywebtoolsC/WebViewToolsWrapper: two outbound calls, and three callback
// slots that the class's native methods (exported as
// Java_com_lumbrek_privacywebtoolsC_WebViewToolsWrapper_<method>) forward to.

extern "C" {

/// A callback of the privacy web view; the text is UTF-8 and valid only during the call.
typedef void (*PrivacyWebCallBack)(const char* text);

/// The slots, empty at load; each export whose slot is empty does nothing. Filled by the
/// setters below and never cleared by the game.
extern PrivacyWebCallBack openWebStateCallBack;
extern PrivacyWebCallBack deletePlayerDataCallBack;
extern PrivacyWebCallBack openEmailCallBack;

/// Fills the slot that the export openWebState calls.
void setOpenWebStateCallBack(PrivacyWebCallBack callBack);
/// Fills the slot that the export deletePlayerData calls (the settings screen's DeleteData).
void setDeletePlayerDataCallBack(PrivacyWebCallBack callBack);
/// Fills the slot that the export openEmail calls (the settings screen's OpenPrivacyEmail).
void setOpenEmailCallBack(PrivacyWebCallBack callBack);

/// Opens the privacy web view: WebViewToolsWrapper "openPrivacyWeb"
/// (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V. The settings
/// screen passes "#", "1" inside a GDPR region or "0" outside, "#", and the privacy policy
/// page address (ZL_SDK_PRIVACY_POLICY_URL). Does nothing when the class cannot be reached.
void openPrivacyWeb(const char* first, const char* region, const char* third, const char* url);

/// Closes the privacy web view: WebViewToolsWrapper "closeHtml" ()V.
void closeHtml();

}  // extern "C"

struct JNIEnv_;

/// Binds WebViewToolsWrapper's three native methods to the exports (see registerBridgeNatives);
/// returns how many could not be bound.
int registerPrivacyWebNatives(JNIEnv_* env);
