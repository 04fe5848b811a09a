#include "screens/GamePages.h"

#include "engine/base/Log.hpp"
#include "platform/SdkConfig.h"

namespace {

void openPage(const char* address) {
  engine::log("open page %s", address);
}

}  // namespace

void openTermsOfServicePage() {
  openPage(ZL_SDK_TERMS_URL);
}

void openPrivacyPolicyPage() {
  openPage(ZL_SDK_PRIVACY_POLICY_URL);
}
