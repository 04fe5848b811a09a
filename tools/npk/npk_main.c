/* npk: builds, lists, extracts and verifies packages.
 *
 *   npk pack [OPTIONS] OUT [FILE-OPTIONS] FILE [[FILE-OPTIONS] FILE]...
 *   npk list [OPTIONS] PACKAGE
 *   npk extract [OPTIONS] PACKAGE NAME [-o OUT]
 *   npk verify [OPTIONS] PACKAGE
 *
 * Exit status: 0 on success, 1 when the package or a file fails (the library's message is
 * printed), 2 for a wrong command line. */
#define _POSIX_C_SOURCE 200809L

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "package/npk.h"
#include "package/npk_internal.h"
#include "package/npk_key.h"
#include "package/writer/npk_writer.h"

/* Goes to standard output for help and to standard error after a usage error. The version and
   level ranges named here are also written out in cmd_pack and cmd_reader, so change them
   together. */
static const char* const kUsage =
    "usage: npk pack [OPTIONS] OUT [FILE-OPTIONS] FILE [[FILE-OPTIONS] FILE]...\n"
    "       npk list [OPTIONS] PACKAGE\n"
    "       npk extract [OPTIONS] PACKAGE NAME [-o OUT]\n"
    "       npk verify [OPTIONS] PACKAGE\n"
    "\n"
    "Options of every command:\n"
    "  --key HEX32           the 16 key bytes as 32 hex digits, in file order (K0 is the\n"
    "                        little-endian word of bytes 0-3); default: the build's key\n"
    "  --tea-tail LETTERS    the 7 letters mixed into TEA tails; default: the build's\n"
    "  --xxtea-tail LETTERS  the 7 letters mixed into XXTEA tails; default: the build's\n"
    "Options of pack:\n"
    "  --version N           package version, 24 to 27 (default 27)\n"
    "  --level N             zlib level 0-9 for compressed entities (default 6)\n"
    "  --compress            compress with zlib (contents of 256 bytes or more)\n"
    "  --tea                 TEA over the content before compression (flag 0x100)\n"
    "  --tea-stored          TEA over the stored bytes (flags 0x100 | 0x100000)\n"
    "  --xxtea               XXTEA over the stored bytes (flag 0x10)\n"
    "  --name NAME           store the next FILE under NAME (default: its file name)\n"
    "  Entity options before OUT apply to every FILE; after OUT, to the next FILE only.\n"
    "Options of extract:\n"
    "  -o OUT                write to OUT ('-' for standard output); default: the entity's\n"
    "                        file name in the current directory\n"
    "list prints one entity a line: name, stored size, content size, flags in hex (tabs between);\n"
    "  a name shows every byte outside printable ASCII, and '\\' itself, as \\xNN.\n"
    "verify reads the entity table and every entity: the sizes agree with the file and with each\n"
    "  other, and every entity deciphers and inflates to its content size. The format has no\n"
    "  checksum, so changed bytes of an entity that is stored plain are not found.\n"
    "Names of pack are matched as the reader looks them up (ASCII case and '\\' against '/' do not\n"
    "  count): two FILEs under the same name, or an empty name, are refused.\n"
    "list, extract and verify read package versions 24 to 27 and refuse others.\n";

/* Returns the exit status 2 so that a caller can print and return in one statement. A null arg
   drops the colon as well as the value. */
static int usage_error(const char* what, const char* arg) {
  fprintf(stderr, "npk: %s%s%s\n%s", what, arg ? ": " : "", arg ? arg : "", kUsage);
  return 2;
}

/* The library's message of an error number; the number the reader gives a version of 23 or
 * lower has none there ("Unrecognized error number"), so the tool says what it means. */
static const char* error_text(int code) {
  if (code == NPK_ERROR_VERSION_TOO_OLD) return "ERROR: Package version is not supported (23 or lower).";
  return npk_error_to_str(code);
}

/* The counterpart of usage_error for failures past the command line: prints the library's message
   and returns exit status 1. */
static int library_error(const char* where, int code) {
  fprintf(stderr, "npk: %s: %s\n", where, error_text(code));
  return 1;
}

/* Prints an entity name on one line as the program's messages echo input: printable ASCII as it
 * is, every other byte (a newline, a tab, an escape sequence's ESC, bytes above 0x7E) and the
 * backslash itself as \xNN, so a name can neither break "one entity a line" nor reach the
 * terminal as control bytes, and the printed form reads back to one name. */
static void print_name(FILE* out, const char* name) {
  /* Read as unsigned char, since a plain char may be signed and bytes from 0x80 up would then
     compare as negative. A newline comes out as \x0A and a backslash as \x5C. */
  for (const unsigned char* p = (const unsigned char*)name; *p; ++p) {
    if (*p < 0x20 || *p > 0x7e || *p == '\\')
      fprintf(out, "\\x%02X", (unsigned)*p);
    else
      fputc(*p, out);
  }
}

/* Whether two entity names are one for the reader's lookup: ASCII letters without regard to
 * case, '\\' the same as '/'. */
static int same_entity_name(const char* a, const char* b) {
  /* Both ends are tested by the same comparison: a shorter name stops at its zero byte, which
     differs from the other's next character. UI\Icon.PNG and ui/icon.png are equal. */
  for (;; ++a, ++b) {
    unsigned char x = (unsigned char)(*a == '\\' ? '/' : *a), y = (unsigned char)(*b == '\\' ? '/' : *b);
    if (x >= 'A' && x <= 'Z') x = (unsigned char)(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = (unsigned char)(y - 'A' + 'a');
    if (x != y) return 0;
    if (x == '\0') return 1;
  }
}

static int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/* 32 hex digits: bytes in file order, K0 the little-endian word of bytes 0 to 3. */
static int parse_key(const char* text, int32_t key[4]) {
  /* Fixes the length first, so the indexes up to 31 below stay inside the text. */
  if (strlen(text) != 32) return 0;
  unsigned char bytes[16];
  for (int i = 0; i < 16; ++i) {
    int hi = hex_digit(text[2 * i]), lo = hex_digit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return 0;
    bytes[i] = (unsigned char)(hi * 16 + lo);
  }
  for (int w = 0; w < 4; ++w) {
    /* Built by shifts, so the result does not depend on the host's byte order: text starting
       01020304 gives K0 = 0x04030201. The casts keep the shift by 24 out of a signed int's sign
       bit. */
    uint32_t v = (uint32_t)bytes[4 * w] | ((uint32_t)bytes[4 * w + 1] << 8) |
                 ((uint32_t)bytes[4 * w + 2] << 16) | ((uint32_t)bytes[4 * w + 3] << 24);
    key[w] = (int32_t)v;
  }
  return 1;
}

/* Accepts a decimal number only when the whole text is used up and it lies in lo..hi; otherwise
   *out keeps its value. errno is cleared first because strtol sets it on overflow but does not
   reset it. "27x" fails at the x, and an empty text fails because end has not moved. */
static int parse_int(const char* text, long lo, long hi, long* out) {
  char* end = NULL;
  errno = 0;
  long v = strtol(text, &end, 10);
  if (errno || !end || *end || end == text || v < lo || v > hi) return 0;
  *out = v;
  return 1;
}

/* Reads a file to its end without asking for its size. The caller frees the buffer; an empty file
   gives a buffer with size 0, so null means failure only. */
static unsigned char* read_file(const char* path, size_t* size) {
  FILE* f = fopen(path, "rb");
  if (!f) return NULL;
  size_t cap = 1 << 16, len = 0;
  unsigned char* buf = (unsigned char*)malloc(cap);
  while (buf) {
    size_t n = fread(buf + len, 1, cap - len, f);
    len += n;
    /* A short read means end of file or an error, which ferror tells apart below. A file of
       exactly 65536 bytes fills the first buffer, so it grows to 131072 and the next read of 0
       bytes ends the loop. */
    if (len < cap) break;
    unsigned char* grown = (unsigned char*)realloc(buf, cap * 2);
    if (!grown) {
      free(buf);
      buf = NULL;
      break;
    }
    buf = grown;
    cap *= 2;
  }
  /* Must be asked before fclose, after which the stream may not be used. */
  int failed = ferror(f);
  fclose(f);
  if (failed) {
    free(buf);
    return NULL;
  }
  *size = len;
  return buf;
}

/* Cuts at whichever separator comes last, so a/b\c.png gives c.png. The result points into path,
   and is empty when path ends in a separator; both callers handle that case. */
static const char* base_name(const char* path) {
  const char* slash = strrchr(path, '/');
  const char* back = strrchr(path, '\\');
  const char* last = slash > back ? slash : back;
  return last ? last + 1 : path;
}

/* What the common options can change. main fills it with the build's defaults, and the tail
   pointers are borrowed, from the library or from argv, so nothing here is freed. */
typedef struct options {
  int32_t key[4];
  const char* tea_tail;
  const char* xxtea_tail;
} options;

/* Takes a common option at argv[*i]; 1 when taken, 0 when it is not one, -1 on a bad value. */
static int common_option(int argc, char** argv, int* i, options* o) {
  const char* a = argv[*i];
  if (strcmp(a, "--key") && strcmp(a, "--tea-tail") && strcmp(a, "--xxtea-tail")) return 0;
  /* The comma drops usage_error's 2 and returns -1, which the callers turn back into exit status
     2. */
  if (*i + 1 >= argc) return usage_error("missing value of", a), -1;
  /* Moves the caller's index onto the value, so that its own ++i goes on to the argument after it. */
  const char* v = argv[++*i];
  if (!strcmp(a, "--key")) {
    if (!parse_key(v, o->key)) return usage_error("--key needs 32 hex digits", v), -1;
  } else if (!npk__is_tail_string(v)) {
    return usage_error("a tail string is exactly 7 ASCII letters", v), -1;
  } else if (!strcmp(a, "--tea-tail")) {
    o->tea_tail = v;
  } else {
    o->xxtea_tail = v;
  }
  return 1;
}

/* Adds to the flags already there, so options combine. Returns 0 with *flags untouched when the
   argument is not an entity option, which lets cmd_pack try its next case. */
static int entity_flag(const char* a, uint32_t* flags) {
  if (!strcmp(a, "--compress"))
    *flags |= NPK_ENTITY_COMPRESS;
  else if (!strcmp(a, "--tea"))
    *flags |= NPK_ENTITY_TEA;
  else if (!strcmp(a, "--tea-stored"))
    *flags |= NPK_ENTITY_TEA | NPK_ENTITY_TEA_STORED;
  else if (!strcmp(a, "--xxtea"))
    *flags |= NPK_ENTITY_XXTEA;
  else
    return 0;
  return 1;
}

/* One FILE of the command line with the name and flags settled for it. Both strings point into
   argv and are not freed. */
typedef struct pack_file {
  const char* path;
  const char* name;
  uint32_t flags;
} pack_file;

/* Works in two stages: the whole command line is parsed and its names compared first, then the
   files are read, added and saved. A wrong command line therefore ends with status 2 before a FILE
   is opened. */
static int cmd_pack(int argc, char** argv, options* o) {
  long version = 27, level = 6;
  uint32_t global_flags = 0, pending_flags = 0;
  const char* pending_name = NULL;
  const char* out = NULL;
  /* Each FILE takes up at least one argument, so argc entries are enough. */
  pack_file* files = (pack_file*)calloc((size_t)argc, sizeof *files);
  size_t count = 0;
  int status = 0;
  if (!files) return library_error("pack", NPK_ERROR_NOT_ENOUGH_MEMORY);
  for (int i = 0; i < argc && status == 0; ++i) {
    const char* a = argv[i];
    int common = common_option(argc, argv, &i, o);
    if (common < 0) status = 2;
    if (common != 0) continue;
    if (!strcmp(a, "--version") || !strcmp(a, "--level")) {
      /* a[2] is the first letter after the two dashes, 'v' or 'l', and picks the target, the range
         and the message alike. */
      long* target = a[2] == 'v' ? &version : &level;
      if (i + 1 >= argc || !parse_int(argv[i + 1], a[2] == 'v' ? 24 : 0, a[2] == 'v' ? 27 : 9, target)) {
        status = usage_error(a[2] == 'v' ? "--version needs 24 to 27" : "--level needs 0 to 9",
                             i + 1 < argc ? argv[i + 1] : NULL);
      }
      ++i;
    } else if (!strcmp(a, "--name")) {
      if (i + 1 >= argc || !out) {
        status =
            usage_error(out ? "missing value of --name" : "--name belongs after OUT, before its FILE", NULL);
      } else {
        /* Held until the next FILE takes it; a second --name before that FILE replaces the first. */
        pending_name = argv[++i];
      }
    } else if (entity_flag(a, out ? &pending_flags : &global_flags)) {
      /* taken */
    } else if (a[0] == '-' && a[1] != '\0') {
      status = usage_error("unknown option", a);
    } else if (!out) {
      out = a;
    } else {
      files[count].path = a;
      files[count].name = pending_name ? pending_name : base_name(a);
      /* Per-file flags add to the global ones and cannot take them away. With "--tea OUT
         --compress a b", a gets TEA and compression, b only TEA. */
      files[count].flags = global_flags | pending_flags;
      ++count;
      /* Cleared so that the name and flags do not carry over to the following FILE. */
      pending_name = NULL;
      pending_flags = 0;
    }
  }
  if (status == 0 && (!out || count == 0)) status = usage_error("pack needs OUT and at least one FILE", NULL);
  /* Anything still pending had no FILE after it and would otherwise be dropped silently. */
  if (status == 0 && (pending_name || pending_flags))
    status = usage_error("options after the last FILE", NULL);
  if (status == 0 && !npk__set_tail_strings(o->tea_tail, o->xxtea_tail))
    status = usage_error("bad tail strings", NULL);
  /* Every entity must be reachable by its name: none empty, no two the same for a lookup. */
  for (size_t f = 0; f < count && status == 0; ++f) {
    /* Comes from --name with an empty value, or from a path that ends in a separator. */
    if (files[f].name[0] == '\0') {
      status = usage_error("an entity needs a name (give --name NAME before the FILE)", files[f].path);
      break;
    }
    /* Compares each name with the earlier ones only, so every pair is met once: four files take
       six comparisons. It also means g is the file given first, as the message lists them. */
    for (size_t g = 0; g < f && status == 0; ++g) {
      if (same_entity_name(files[f].name, files[g].name)) {
        fprintf(stderr,
                "npk: two entities named '%s' ('%s' and '%s'); the second could not be read by name\n",
                files[f].name, files[g].path, files[f].path);
        status = 2;
      }
    }
  }
  if (status != 0) {
    free(files);
    return status;
  }

  /* From here on a failure only sets status; the later steps are skipped and control still reaches
     the two frees at the end. */
  npk__writer* w = npk__writer_new((int32_t)version, o->key);
  if (!w) status = library_error(out, NPK_ERROR_NOT_ENOUGH_MEMORY);
  for (size_t f = 0; f < count && status == 0; ++f) {
    size_t size = 0;
    unsigned char* data = read_file(files[f].path, &size);
    if (!data) {
      /* errno can be 0 here, and EIO then keeps the message from reporting success. */
      fprintf(stderr, "npk: %s: %s\n", files[f].path, strerror(errno ? errno : EIO));
      status = 1;
      break;
    }
    struct stat st;
    /* A file whose time cannot be read is still packed, with time 0. */
    uint64_t filetime = stat(files[f].path, &st) == 0 ? npk__unixtime_to_filetime((int64_t)st.st_mtime) : 0;
    int res = npk__writer_add(w, files[f].name, data, size, files[f].flags, (int)level, filetime);
    /* Freed before npk__writer_save runs, so this relies on npk__writer_add being done with the
       buffer when it returns. */
    free(data);
    if (res != NPK_SUCCESS) status = library_error(files[f].path, res);
  }
  if (status == 0) {
    /* The first use of OUT as a path to write, reached only when every FILE was added; an
       unreadable FILE ends the command before this. */
    int res = npk__writer_save(w, out);
    if (res != NPK_SUCCESS) status = library_error(out, res);
  }
  npk__writer_free(w);
  free(files);
  return status;
}

/* Parses the options and up to `max` positional arguments of list, extract and verify. */
static int parse_reader_args(int argc, char** argv, options* o, const char** pos, int max, int* npos,
                             const char** out) {
  *npos = 0;
  /* Options may stand before, between or after the positional arguments. list and verify pass a
     null out, so -o is an unknown option to them. */
  for (int i = 0; i < argc; ++i) {
    int common = common_option(argc, argv, &i, o);
    if (common < 0) return 2;
    if (common) continue;
    if (out && !strcmp(argv[i], "-o")) {
      if (i + 1 >= argc) return usage_error("missing value of", "-o");
      *out = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      /* A lone "-" is not taken as an option and counts as a positional argument. */
      return usage_error("unknown option", argv[i]);
    } else if (*npos >= max) {
      return usage_error("too many arguments", argv[i]);
    } else {
      pos[(*npos)++] = argv[i];
    }
  }
  /* max is also the exact number required: two for extract (package and name), one for list and
     verify. */
  if (*npos != max) return usage_error("missing arguments", NULL);
  /* Done here, while parsing, so the tail strings are in place before cmd_reader opens the
     package. */
  if (!npk__set_tail_strings(o->tea_tail, o->xxtea_tail)) return usage_error("bad tail strings", NULL);
  return 0;
}

/* Reads an entity whole into a new buffer; null with g_npkError set. The sizes are checked first,
 * so no buffer is made for a content the file cannot hold. */
static unsigned char* read_entity(npk_entity* e) {
  if (npk__entity_check_sizes(e) != NPK_SUCCESS) return NULL;
  if (!npk_entity_is_ready(e)) {
    npk_error(NPK_ERROR_FILE_READ);
    return NULL;
  }
  uint32_t size = npk_entity_get_size(e);
  /* malloc(0) may return null, which would be mistaken for lack of memory; an empty entity gets
     one byte instead. */
  unsigned char* buf = (unsigned char*)malloc(size ? size : 1);
  if (!buf) {
    npk_error(NPK_ERROR_NOT_ENOUGH_MEMORY);
    return NULL;
  }
  if (!npk_entity_read(e, buf)) {
    free(buf);
    return NULL;
  }
  return buf;
}

/* Runs list, extract and verify, which share their parsing, opening and closing. Past the version
   check the branches do not return early but set status, so the package is closed at the end. */
static int cmd_reader(const char* cmd, int argc, char** argv, options* o) {
  const char* pos[2] = {NULL, NULL};
  const char* out = NULL;
  int npos = 0;
  int is_extract = !strcmp(cmd, "extract");
  int status = parse_reader_args(argc, argv, o, pos, is_extract ? 2 : 1, &npos, is_extract ? &out : NULL);
  if (status) return status;
  npk_package* pkg = npk_package_open(pos[0], o->key);
  if (!pkg) return library_error(pos[0], g_npkError);
  if (pkg->header.version > 27) {
    /* Laid out as version 27 for all the reader knows, but a later version may mean more. */
    fprintf(stderr, "npk: %s: package version %d is not known (24 to 27 are)\n", pos[0],
            (int)pkg->header.version);
    npk_package_close(pkg);
    return 1;
  }

  if (!strcmp(cmd, "list")) {
    for (npk_entity* e = npk_package_get_first_entity(pkg); e; e = npk_entity_next(e)) {
      uint32_t flags = 0;
      npk_entity_get_current_flag(e, &flags);
      print_name(stdout, npk_entity_get_name(e));
      printf("\t%u\t%u\t0x%08x\n", npk_entity_get_packed_size(e), npk_entity_get_size(e), flags);
    }
  } else if (is_extract) {
    npk_entity* e = npk_package_get_entity(pkg, pos[1]);
    /* A failed lookup and a failed read both leave data null and share the message below, taken
       from g_npkError. */
    unsigned char* data = e ? read_entity(e) : NULL;
    if (!data) {
      status = library_error(pos[1], g_npkError);
    } else {
      /* Without -o the directories in the stored name are cut off, so ui/icon.png is written as
         icon.png in the current directory. */
      const char* target = out ? out : base_name(npk_entity_get_name(e));
      int to_stdout = !strcmp(target, "-");
      /* An empty target skips fopen and leaves f null, which the message below tells apart from a
         failed open by testing *target again. */
      FILE* f = to_stdout ? stdout : (*target ? fopen(target, "wb") : NULL);
      size_t size = npk_entity_get_size(e);
      if (!f) {
        fprintf(stderr, "npk: %s: %s\n", *target ? target : pos[1],
                *target ? strerror(errno) : "no file name; use -o");
        status = 1;
      } else {
        if (fwrite(data, 1, size, f) != size) status = 1;
        /* Buffered bytes may fail to reach the disk only at this point, so the result counts as
           part of the write. It runs even after a short fwrite, so the file gets closed; standard
           output is only flushed. */
        if (to_stdout ? fflush(f) != 0 : fclose(f) != 0) status = 1;
        if (status) fprintf(stderr, "npk: %s: %s\n", target, npk_error_to_str(NPK_ERROR_FILE_SAVE));
      }
      free(data);
    }
  } else {
    /* Goes on after a failed entity, so one run names all of them on standard error; the summary
       goes to standard output. */
    int total = 0, failed = 0;
    for (npk_entity* e = npk_package_get_first_entity(pkg); e; e = npk_entity_next(e)) {
      ++total;
      unsigned char* data = read_entity(e);
      if (!data) {
        ++failed;
        fputs("npk: ", stderr);
        print_name(stderr, npk_entity_get_name(e));
        fprintf(stderr, ": %s\n", error_text(g_npkError));
      }
      /* data is null for a failed entity, and free accepts that. */
      free(data);
    }
    /* Says what was checked: with no checksum in the format, "ok" would claim too much. */
    if (failed) {
      printf("%s: %d of %d entities failed to read\n", pos[0], failed, total);
      status = 1;
    } else {
      printf(
          "%s: table and %d entities read: sizes consistent, every entity deciphered and inflated "
          "(no checksum: plain content is not checked)\n",
          pos[0], total);
    }
  }
  npk_package_close(pkg);
  return status;
}

int main(int argc, char** argv) {
  if (argc < 2) return usage_error("missing command", NULL);
  const char* cmd = argv[1];
  if (!strcmp(cmd, "--help") || !strcmp(cmd, "-h") || !strcmp(cmd, "help")) {
    fputs(kUsage, stdout);
    return 0;
  }
  options o;
  /* Copied, so --key changes this run's options and not the library's array. */
  memcpy(o.key, g_npkKeyAry, sizeof o.key);
  o.tea_tail = npk__build_tea_tail();
  o.xxtea_tail = npk__build_xxtea_tail();
  /* Skips the program and command names, so index 0 is the command's first own argument. */
  if (!strcmp(cmd, "pack")) return cmd_pack(argc - 2, argv + 2, &o);
  if (!strcmp(cmd, "list") || !strcmp(cmd, "extract") || !strcmp(cmd, "verify")) {
    return cmd_reader(cmd, argc - 2, argv + 2, &o);
  }
  return usage_error("unknown command", cmd);
}
