#include "screens/GamePages.h"

#include "engine/app/Application.hpp"
#include "platform/SdkConfig.h"

void openTermsOfServicePage() {
  (void)engine::Application::openUrl(ZL_SDK_TERMS_URL);  // a failure is logged by the opener
}

void openPrivacyPolicyPage() {
  (void)engine::Application::openUrl(ZL_SDK_PRIVACY_POLICY_URL);
}
