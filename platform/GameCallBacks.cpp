#include "platform/GameCallBacks.h"

#include "engine/base/Log.hpp"
#include "engine/storage/UserDefault.hpp"
#include "platform/MySdkTool.h"
#include "state/ProfileKeys.h"
#include "state/RuntimeParam.h"

namespace {

// Resumes the music unless the profile key says to keep it quiet.
void resumeMusicUnless(const char* key) {
  if (!engine::UserDefault::getInstance()->getBoolForKey(key)) RuntimeParam::getInstance()->resumeBgMusic();
}

}  // namespace

// The callbacks' own lines are routine: they go to the log at debug priority, off the terminal.
void finishRewardADCallBack(const char* /*text*/) {
  engine::logPrint(engine::LogPriority::DEBUG, "engine",
                   "++++++++++++++finishRewardADCallBack+++++++++++++++");
  resumeMusicUnless(ProfileKeys::shengyin);
  RuntimeParam::getInstance()->rewardFinished = true;
}

void notFinishRewardADCallBack(const char* /*text*/) {
  engine::logPrint(engine::LogPriority::DEBUG, "engine",
                   "++++++++++++++notFinishRewardADCallBack+++++++++++++++");
  resumeMusicUnless(ProfileKeys::shengyin);
  RuntimeParam::getInstance()->rewardNotFinished = true;
}

void showAdCallBack() {
  RuntimeParam::getInstance()->pauseBgMusic();
}

void hideAdCallBack() {
  resumeMusicUnless(ProfileKeys::bgmusic);
}

void clickAdCallBack() {}

void LocalVideoCloseCallBack() {
  resumeMusicUnless(ProfileKeys::bgmusic);
}

void showGDPRDialogCallBack(int code, const char* /*first*/, const char* /*second*/) {
  engine::logPrint(engine::LogPriority::DEBUG, "engine", "-----OnShowGDPRDialogCallBack-----:%d", code);
  if (code != 0) MySdkTool::IsGetGDPRCallBack = true;
}
