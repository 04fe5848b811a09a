/*
 * Makes the host activity's static Java method the engine's opener of web addresses, provided that
 * class can be found.
 */
#include "platform/HostUrlOpener.h"

#include "engine/app/Application.hpp"
#include "engine/jni/JniHelper.hpp"
#include "platform/JavaStaticCall.h"
#include "platform/SdkConfig.h"

bool installHostActivityUrlOpener() {
  JNIEnv* env = engine::JniHelper::getEnv();
  if (env == nullptr) return false;
  jclass activity =
      engine::JniHelper::findClass(env, ZL_HOST_ACTIVITY_CLASS, engine::JniHelper::IfMissing::EXPECTED);
  if (activity == nullptr) return false;
  // Only the class's presence matters here; each later call looks it up again by name, so no
  // reference is kept.
  env->DeleteLocalRef(activity);
  engine::Application::setUrlOpener([](const std::string& address) {
    return bridge::callStaticMethod<bool>(ZL_HOST_ACTIVITY_CLASS, "openURL", "(Ljava/lang/String;)Z",
                                          address.c_str());
  });
  return true;
}
