#pragma once

#include <string>

namespace bench {

/// A folder (ending in '/') of this process's own in which every packaged picture lies as the
/// PNG file the package holds, at its asset path; made once. "" when it could not be made.
const std::string& plainPictureFolder();

}  // namespace bench
