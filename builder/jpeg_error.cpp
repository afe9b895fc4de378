#include "builder/jpeg_error.h"

#include <jerror.h>

namespace {

void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

void noteWarning(j_common_ptr info, int level) {
    // Level -1 is a warning about the data: an early end is the one we
    // refuse; corrupt data the decoder skipped or guessed, one we tell.
    if (level >= 0) return;
    JpegError& error = *reinterpret_cast<JpegError*>(info->err);
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF: error.truncated = true; break;
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL: error.damaged = true; break;
    default: break;
    }
}

void printNothing(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* quietJpegErrors(JpegError& error) {
    jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpBack;
    error.manager.emit_message = noteWarning;
    error.manager.output_message = printNothing;
    error.truncated = false;
    error.damaged = false;
    return &error.manager;
}

bool jpegTooLarge(const JpegError& error) {
    const int code = error.manager.msg_code;
    // Past max_memory_to_use, libjpeg asks for a backing store it was built without.
    return code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE || code == JERR_IMAGE_TOO_BIG ||
           code == JERR_WIDTH_OVERFLOW;
}
