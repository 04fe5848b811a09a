/* The build's package key and tail strings, from the generated settings header. */
#include "package/npk_key.h"

#include "npk_build_settings.h"
#include "package/npk_internal.h"

/* Holds the key words and the two tail strings set by the build. The strings can be swapped while
   the program runs, but only as a pair and only after both pass the letter check. */
const int32_t g_npkKeyAry[4] = {NPK__BUILD_KEY_0, NPK__BUILD_KEY_1, NPK__BUILD_KEY_2, NPK__BUILD_KEY_3};

char npk__tea_tail[8] = NPK__BUILD_TEA_TAIL;
char npk__xxtea_tail[8] = NPK__BUILD_XXTEA_TAIL;

const char* npk__build_tea_tail(void) {
  return NPK__BUILD_TEA_TAIL;
}
const char* npk__build_xxtea_tail(void) {
  return NPK__BUILD_XXTEA_TAIL;
}

int npk__set_tail_strings(const char* tea, const char* xxtea) {
  if (!npk__is_tail_string(tea) || !npk__is_tail_string(xxtea)) return 0;
  for (int i = 0; i < 7; ++i) {
    npk__tea_tail[i] = tea[i];
    npk__xxtea_tail[i] = xxtea[i];
  }
  return 1;
}

int npk__is_tail_string(const char* s) {
  if (!s) return 0;
  for (int i = 0; i < 7; ++i) {
    char c = s[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return 0;
  }
  /* An early terminator is not a letter and ends the loop, so index 7 is read only after seven
     letters. */
  return s[7] == '\0';
}
