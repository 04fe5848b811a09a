#pragma once

// The game's web pages that the settings and consent screens open through the platform's URL
// opener. The addresses are build settings (platform/SdkSettings.cmake).

/// Opens the terms of service page in the browser.
void openTermsOfServicePage();
/// Opens the privacy policy page in the browser.
void openPrivacyPolicyPage();
