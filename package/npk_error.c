/* The process-wide last error and the fixed messages of the error numbers. */
#include "package/npk.h"

int32_t g_npkError = 0;

int npk_error(int code) {
  g_npkError = code;
  return code;
}

const char* npk_error_to_str(int code) {
  switch (code) {
    case NPK_SUCCESS:
      return "SUCCESS";
    case NPK_ERROR_FILE_NOT_FOUND:
      return "ERROR: File not found.";
    case NPK_ERROR_FILE_OPEN:
      return "ERROR: File open error.";
    case NPK_ERROR_FILE_SAVE:
      return "ERROR: File save error.";
    case NPK_ERROR_FILE_READ:
      return "ERROR: File read error.";
    case NPK_ERROR_PERMISSION_DENIED:
      return "ERROR: Permission denied.";
    case NPK_ERROR_READ_ONLY_FILE:
      return "ERROR: Read only file.";
    case NPK_ERROR_FAIL_TO_GET_FILETIME:
      return "ERROR: Fail to get filetime.";
    case NPK_ERROR_NOT_VALID_FILENAME:
      return "ERROR: Not valid filename.";
    case NPK_ERROR_NOT_VALID_PACKAGE:
      return "ERROR: Not valid package.";
    case NPK_ERROR_CANNOT_FIND_ENTITY:
      return "ERROR: Cannot find an entity.";
    case NPK_ERROR_CANNOT_CREATE_FILE:
      return "ERROR: Cannot create a file.";
    case NPK_ERROR_PACKAGE_HAS_NO_NAME:
      return "ERROR: Package has no name.";
    case NPK_ERROR_PACKAGE_HAS_NO_VERSION:
      return "ERROR: Package has no version.";
    case NPK_ERROR_ZERO_FILE_SIZE:
      return "ERROR: File size is zero.";
    case NPK_ERROR_SAME_ENTITY_NAME:
      return "ERROR: Same entity name.";
    case NPK_ERROR_FAIL_TO_SET_FILETIME:
      return "ERROR: Fail to set filetime.";
    case NPK_ERROR_NOT_VALID_ENTITY:
      return "ERROR: Not valid entity.";
    case NPK_ERROR_NOT_VALID_ENTITY_NAME:
      return "ERROR: Not valid entity name.";
    case NPK_ERROR_PACKAGE_ALREADY_OPENED:
      return "ERROR: Package is already opened.";
    case NPK_ERROR_PACKAGE_NOT_OPENED:
      return "ERROR: Package is not opened.";
    case NPK_ERROR_SAME_PACKAGE_EXISTS:
      return "ERROR: Same package exists.";
    case NPK_ERROR_BUFFER_NOT_ALLOCATED:
      return "ERROR: Buffer is not allocated.";
    case NPK_ERROR_BUFFER_IS_NULL:
      return "ERROR: Buffer is null pointer.";
    case NPK_ERROR_FAIL_TO_DECOMPRESS:
      return "ERROR: Fail to decompress.";
    case NPK_ERROR_BUFFER_ALREADY_ALLOCATED:
      return "ERROR: Buffer is already allocated.";
    case NPK_ERROR_NON_STATIC_PACKAGE:
      return "ERROR: This is non-static package.";
    case NPK_ERROR_NEED_KEY:
      return "ERROR: Need teakey.";
    case NPK_ERROR_ENTITY_IS_NULL:
      return "ERROR: Entity pointer is null.";
    case NPK_ERROR_PACKAGE_IS_NULL:
      return "ERROR: Package pointer is null.";
    case NPK_ERROR_ENTITY_NOT_IN_PACKAGE:
      return "ERROR: Entity is not in the package.";
    case NPK_ERROR_CANNOT_READ_COMPRESSED_PARTIALLY:
      return "ERROR: Cannot read compressed entity partially.";
    case NPK_ERROR_SOURCE_STRING_IS_NULL:
      return "ERROR: Cannot copy string. Source pointer is null.";
    case NPK_ERROR_COPY_STRING_TO_ITSELF:
      return "ERROR: Cannot copy string to itself.";
    case NPK_ERROR_FILE_ALREADY_EXISTS:
      return "ERROR: File already exists.";
    case NPK_ERROR_NO_ENTITY:
      return "ERROR: No entity in the package.";
    case NPK_ERROR_NOT_ALIGNED:
      return "ERROR: Offset and size must be aligned by 8 bytes.";
    case NPK_ERROR_INVALID_KEY:
      return "ERROR: Invalid tea key.";
    case NPK_ERROR_ENTITY_NOT_READY:
      return "ERROR: Entity is not ready.";
    case NPK_ERROR_PACKAGE_NOT_READY:
      return "ERROR: Package is not ready.";
    case NPK_ERROR_NOT_ENOUGH_MEMORY:
      return "ERROR: Not enough memory.";
    case NPK_ERROR_NOT_ENOUGH_DISK_SPACE:
      return "ERROR: Not enough disk space.";
    case NPK_ERROR_CANNOT_FIND_PACKAGE:
      return "ERROR: Cannot find the package.";
    case NPK_ERROR_CANCELED:
      return "ERROR: Canceled by user input.";
    default:
      return "ERROR: Unrecognized error number.";
  }
}
