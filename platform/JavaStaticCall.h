#pragma once

// The one call path of the Java bridge: look a static method up, turn the native arguments into
// Java values, call it with the static call of its result kind, convert the result and release
// every local reference. Each bridge function is a single call of `callStaticMethod` with its
// method name, signature and arguments. The way back, from a JNI export to a callback that takes
// a text, is `forwardText`.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/jni/JniHelper.hpp"

namespace bridge {

/// An array of zero-terminated UTF-8 texts and its element count, passed to Java as String[].
/// A null array or a count below 1 passes an empty array; a null element passes "".
struct StringArray {
  const char* const* items;
  int count;
};

/// Clears and logs a Java exception that a call of `className.methodName` left pending; true
/// when there was one. A pending exception would make every later JNI call on the thread
/// illegal, so the caller then gives its default result.
bool clearCallException(JNIEnv* env, const char* className, const char* methodName);

/// Converts one native argument into a Java value. Strings and arrays become new local
/// references, which `refs` deletes after the call. False (with no exception pending) when
/// the VM could not make the object.
inline bool toJava(JNIEnv*, engine::JniLocalRefs&, jvalue& out, int value) {
  out.i = value;
  return true;
}
inline bool toJava(JNIEnv*, engine::JniLocalRefs&, jvalue& out, std::int64_t value) {
  out.j = value;
  return true;
}
inline bool toJava(JNIEnv*, engine::JniLocalRefs&, jvalue& out, float value) {
  out.f = value;
  return true;
}
inline bool toJava(JNIEnv* env, engine::JniLocalRefs& refs, jvalue& out, const char* text) {
  out.l = refs.add(engine::JniHelper::newString(env, text));
  return out.l != nullptr;
}
bool toJava(JNIEnv* env, engine::JniLocalRefs& refs, jvalue& out, StringArray array);

/// Hands a Java string that a JNI export received to a callback that takes UTF-8 text: converts
/// it (null gives ""), calls the callback and frees the text once the callback has returned, so
/// the pointer is valid only during the call. Does nothing when `callBack` is null.
void forwardText(void (*callBack)(const char* text), JNIEnv* env, jstring text);

/// Calls the static Java method `className.methodName` with `signature` and the arguments
/// (int, std::int64_t, float, const char*, StringArray, in the signature's order) and returns
/// its result as Result (void, int, std::int64_t, bool or std::string). When the method cannot
/// be reached or throws, gives the default: nothing, 0, false or "". Leaves no local reference
/// and no pending exception behind.
template <typename Result, typename... Args>
Result callStaticMethod(const char* className, const char* methodName, const char* signature, Args... args) {
  engine::JniMethodInfo info;
  if (!engine::JniHelper::getStaticMethodInfo(info, className, methodName, signature)) return Result();
  JNIEnv* env = info.env;
  engine::JniLocalRefs refs(env);
  refs.add(info.classID);

  jvalue values[sizeof...(Args) > 0 ? sizeof...(Args) : 1] = {};
  [[maybe_unused]] size_t next = 0;
  const bool converted = (toJava(env, refs, values[next++], args) && ...);
  if (!converted) return Result();

  if constexpr (std::is_void_v<Result>) {
    env->CallStaticVoidMethodA(info.classID, info.methodID, values);
    clearCallException(env, className, methodName);
  } else if constexpr (std::is_same_v<Result, int>) {
    const jint result = env->CallStaticIntMethodA(info.classID, info.methodID, values);
    return clearCallException(env, className, methodName) ? 0 : static_cast<int>(result);
  } else if constexpr (std::is_same_v<Result, std::int64_t>) {
    const jlong result = env->CallStaticLongMethodA(info.classID, info.methodID, values);
    return clearCallException(env, className, methodName) ? 0 : static_cast<std::int64_t>(result);
  } else if constexpr (std::is_same_v<Result, bool>) {
    const jboolean result = env->CallStaticBooleanMethodA(info.classID, info.methodID, values);
    return clearCallException(env, className, methodName) ? false : result != JNI_FALSE;
  } else {
    static_assert(std::is_same_v<Result, std::string>,
                  "results are void, int, std::int64_t, bool or std::string");
    auto result =
        refs.add(static_cast<jstring>(env->CallStaticObjectMethodA(info.classID, info.methodID, values)));
    if (clearCallException(env, className, methodName)) return std::string();
    return engine::JniHelper::jstringToString(env, result);
  }
}

}  // namespace bridge
