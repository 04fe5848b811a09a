/* The game's package key: a setting of the build (ZL_NPK_KEY), the key the shipped package was
 * packed with. */
#ifndef ZL_PACKAGE_NPK_KEY_H
#define ZL_PACKAGE_NPK_KEY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Four 32-bit key words K0..K3, as npk_package_open takes them. */
extern const int32_t g_npkKeyAry[4];

#ifdef __cplusplus
}
#endif

#endif /* ZL_PACKAGE_NPK_KEY_H */
