/*
 * Carries calls both ways between the game and a Java web view wrapper. Outbound functions make
 * static Java calls; inbound native methods pass Java's text to whichever callback sits in the
 * matching slot when the call arrives. The setters should therefore run before Java can report
 * anything, since text arriving at an empty slot is dropped. Registration binds the same three
 * native functions explicitly to the class.
 */
#include "platform/PrivacyWebBridge.h"

#include <jni.h>

#include "engine/jni/JniHelper.hpp"
#include "platform/JavaStaticCall.h"

namespace {

// Slash-separated, as JNI class lookup expects. The exported function names below spell the same
// package and class with underscores, so a rename on the Java side must change both.
constexpr const char* kWebViewClass = "com/lumbrek/privacywebtoolsC/WebViewToolsWrapper";

}  // namespace

extern "C" {

PrivacyWebCallBack openWebStateCallBack = nullptr;
PrivacyWebCallBack deletePlayerDataCallBack = nullptr;
PrivacyWebCallBack openEmailCallBack = nullptr;

void setOpenWebStateCallBack(PrivacyWebCallBack callBack) {
  openWebStateCallBack = callBack;
}
void setDeletePlayerDataCallBack(PrivacyWebCallBack callBack) {
  deletePlayerDataCallBack = callBack;
}
void setOpenEmailCallBack(PrivacyWebCallBack callBack) {
  openEmailCallBack = callBack;
}

void openPrivacyWeb(const char* first, const char* region, const char* third, const char* url) {
  bridge::callStaticMethod<void>(
      kWebViewClass, "openPrivacyWeb",
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first, region, third,
      url);
}

void closeHtml() {
  bridge::callStaticMethod<void>(kWebViewClass, "closeHtml", "()V");
}

JNIEXPORT void JNICALL Java_com_lumbrek_privacywebtoolsC_WebViewToolsWrapper_openWebState(JNIEnv* env, jclass,
                                                                                          jstring state) {
  // Reads the slot afresh on each call, so a callback set later takes effect from the next call.
  bridge::forwardText(openWebStateCallBack, env, state);
}

JNIEXPORT void JNICALL Java_com_lumbrek_privacywebtoolsC_WebViewToolsWrapper_deletePlayerData(JNIEnv* env,
                                                                                              jclass,
                                                                                              jstring text) {
  bridge::forwardText(deletePlayerDataCallBack, env, text);
}

JNIEXPORT void JNICALL Java_com_lumbrek_privacywebtoolsC_WebViewToolsWrapper_openEmail(JNIEnv* env, jclass,
                                                                                       jstring text) {
  bridge::forwardText(openEmailCallBack, env, text);
}

}  // extern "C"

int registerPrivacyWebNatives(JNIEnv* env) {
  // Each name and signature must match a native method declared in the Java class, and the count
  // passed below must equal the number of rows.
  const JNINativeMethod natives[] = {
      {const_cast<char*>("openWebState"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Java_com_lumbrek_privacywebtoolsC_WebViewToolsWrapper_openWebState)},
      {const_cast<char*>("deletePlayerData"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Java_com_lumbrek_privacywebtoolsC_WebViewToolsWrapper_deletePlayerData)},
      {const_cast<char*>("openEmail"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Java_com_lumbrek_privacywebtoolsC_WebViewToolsWrapper_openEmail)},
  };
  return engine::JniHelper::registerNatives(env, kWebViewClass, natives, 3);
}
