// The mission check after a round and the unlock of a head with its notice. They belong to
// RuntimeParam but live with the screens, since they open the unlock notice.
#include "app/RuntimeParam.h"

void RuntimeParam::checkMission() {}

void RuntimeParam::showUnMissionLayerByTag(int /*tag*/) {}
