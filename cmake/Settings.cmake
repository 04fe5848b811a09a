# Settings of the build: values the game is compiled with. Change them with -D on the cmake line.
# They reach the code through generated headers, never as literals in the sources.

# Package cipher key (four 32-bit words) and the two 7-letter tail strings.
set(ZL_NPK_KEY "0x5A3C9E17;0xC4D2B681;0x7F0E4A93;0x2B96D5E8" CACHE STRING "Package cipher key: four 32-bit words separated by ';'")
set(ZL_NPK_TEA_TAIL "ZEPHYRT" CACHE STRING "Seven ASCII letters mixed into TEA-ciphered tails")
set(ZL_NPK_XXTEA_TAIL "ZEPHYRX" CACHE STRING "Seven ASCII letters mixed into XXTEA-ciphered tails")
