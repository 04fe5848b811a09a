/*
 * Holds the parts of the Java call path that need no template: clearing an exception after a call,
 * building a String[] argument, and passing a received Java string to a native callback. When the
 * array cannot be built, false makes callStaticMethod return its default without calling Java.
 */
#include "platform/JavaStaticCall.h"

#include <string>

namespace bridge {

bool clearCallException(JNIEnv* env, const char* className, const char* methodName) {
  // The context text is built only when an exception is pending, so an ordinary call pays for no
  // string.
  if (!env->ExceptionCheck()) return false;
  const std::string context = std::string(className) + "." + methodName;
  return engine::JniHelper::logAndClearException(env, context.c_str());
}

bool toJava(JNIEnv* env, engine::JniLocalRefs& refs, jvalue& out, StringArray array) {
  const jsize count = (array.items != nullptr && array.count > 0) ? static_cast<jsize>(array.count) : 0;
  jclass stringClass = refs.add(env->FindClass("java/lang/String"));
  if (engine::JniHelper::logAndClearException(env, "FindClass java/lang/String") || stringClass == nullptr)
    return false;
  jobjectArray strings = refs.add(env->NewObjectArray(count, stringClass, nullptr));
  if (engine::JniHelper::logAndClearException(env, "NewObjectArray") || strings == nullptr) return false;
  for (jsize i = 0; i < count; ++i) {
    // Each element is released as soon as the array holds it, so a long list needs no more
    // than one extra local reference at a time.
    jstring element = engine::JniHelper::newString(env, array.items[i]);
    if (element == nullptr) return false;
    env->SetObjectArrayElement(strings, i, element);
    env->DeleteLocalRef(element);
    if (engine::JniHelper::logAndClearException(env, "SetObjectArrayElement")) return false;
  }
  // The reference belongs to refs, so out stays usable only while refs lives.
  out.l = strings;
  return true;
}

void forwardText(void (*callBack)(const char* text), JNIEnv* env, jstring text) {
  if (callBack == nullptr) return;
  const std::string utf8 = engine::JniHelper::jstringToString(env, text);
  callBack(utf8.c_str());
}

}  // namespace bridge
