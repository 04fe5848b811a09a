# Identifiers of the outside services the game talks to through the platform SDK. They are
# settings of the build: change them with -D on the cmake line. They reach the code only through
# the generated header platform/SdkConfig.h.

set(ZL_SDK_REWARD_VIDEO_AD_UNIT "4f2a9c61d03b8e75" CACHE STRING "Rewarded-video ad-unit identifier (16 hexadecimal characters)")
set(ZL_SDK_LEADERBOARD_ID "zephyrline_best_score" CACHE STRING "Leaderboard that scores are submitted to")
set(ZL_SDK_PRODUCT_NAME "Zephyrline" CACHE STRING "Product name as written in e-mail subjects")
set(ZL_SDK_FEEDBACK_EMAIL "feedback@zephyrline.example" CACHE STRING "Address of the feedback e-mail")
set(ZL_SDK_PRIVACY_EMAIL "privacy@zephyrline.example" CACHE STRING "Address of the privacy e-mail")
set(ZL_SDK_FACEBOOK_PAGE_NAME "zephyrlinegame" CACHE STRING "Facebook page name")
set(ZL_SDK_FACEBOOK_PAGE_ID "104857612345678" CACHE STRING "Facebook page numeric identifier")
set(ZL_SDK_TWITTER_HANDLE "zephyrlinegame" CACHE STRING "Twitter handle")
set(ZL_SDK_INSTAGRAM_HANDLE "zephyrlinegame" CACHE STRING "Instagram handle")
set(ZL_SDK_PACKAGE_ID "com.vtkd.zephyrline" CACHE STRING "Application package identifier")
set(ZL_SDK_STORE_ID "1588204417" CACHE STRING "Numeric store identifier of the application")
set(ZL_SDK_TERMS_URL "https://zephyrline.example/terms.html" CACHE STRING "Address of the terms of service page")
set(ZL_SDK_PRIVACY_POLICY_URL "https://zephyrline.example/privacy.html" CACHE STRING "Address of the privacy policy page")
set(ZL_HOST_ACTIVITY_CLASS "com/vtkd/zephyrline/AppActivity" CACHE STRING "JNI class path of the host activity whose native methods the library exports")

if(NOT ZL_SDK_REWARD_VIDEO_AD_UNIT MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "ZL_SDK_REWARD_VIDEO_AD_UNIT must be hexadecimal: ${ZL_SDK_REWARD_VIDEO_AD_UNIT}")
endif()
string(LENGTH "${ZL_SDK_REWARD_VIDEO_AD_UNIT}" _zl_ad_unit_length)
if(NOT _zl_ad_unit_length EQUAL 16)
  message(FATAL_ERROR "ZL_SDK_REWARD_VIDEO_AD_UNIT must have 16 characters: ${ZL_SDK_REWARD_VIDEO_AD_UNIT}")
endif()

# The host activity's exports are named by the JNI rule: "Java_", the class path with '_' written
# as "_1" and '/' as '_', then '_' and the method name. Only letters, digits, '_' and '/' are
# accepted here, which covers every ordinary package and class name.
if(NOT ZL_HOST_ACTIVITY_CLASS MATCHES "^[A-Za-z_][A-Za-z0-9_]*(/[A-Za-z_][A-Za-z0-9_]*)*$")
  message(FATAL_ERROR "ZL_HOST_ACTIVITY_CLASS must be a JNI class path like com/example/AppActivity: ${ZL_HOST_ACTIVITY_CLASS}")
endif()
string(REPLACE "_" "_1" _zl_activity_mangled "${ZL_HOST_ACTIVITY_CLASS}")
string(REPLACE "/" "_" _zl_activity_mangled "${_zl_activity_mangled}")
set(ZL_HOST_ACTIVITY_JNI_PREFIX "Java_${_zl_activity_mangled}_" CACHE INTERNAL "JNI export prefix of the host activity")
