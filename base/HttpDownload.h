// Fetching referenced files over HTTP(S) into memory. Local URLs are left to
// the caller, which reads them itself.
#pragma once

#include "base/FileBuffer.h"

#include <cstdint>
#include <string>

namespace qwk {

class ProgressDlg;

// Bounds of one fetch. The defaults are the program's; tests lower them.
struct HttpLimits {
    static constexpr int64_t defaultConnectTimeoutMs = 10 * 1000;
    static constexpr int64_t defaultTotalTimeoutMs = 300 * 1000;
    static constexpr int64_t defaultStallSeconds = 30;
    static constexpr int64_t defaultMaxBytes = int64_t(256) * 1024 * 1024;
    static constexpr int32_t maxRedirects = 10;

    int64_t connectTimeoutMs = defaultConnectTimeoutMs;
    int64_t totalTimeoutMs = defaultTotalTimeoutMs;
    // A transfer that receives nothing for this long is given up.
    int64_t stallSeconds = defaultStallSeconds;
    // A body declared or found to be larger is refused.
    int64_t maxBytes = defaultMaxBytes;
};

// False when allowDownload is false; true without touching out when the URL,
// resolved against the base, is not "http" or "https"; otherwise the result
// of fetchHttpFile on the full URL. The progress sink is not used.
bool downloadUrl(const std::wstring& url, const std::wstring& base, FileBuffer& out, ProgressDlg* progress,
                 bool allowDownload);

// Fetches the full URL (redirects followed). True only for a 2xx answer whose
// whole, non-empty body arrived; out then holds it. On any failure out is
// left empty (length 0). The transfer reports to the read-progress hook as the
// bytes arrive; a transfer cancelled there throws ReadCancelled.
bool fetchHttpFile(const std::wstring& fullUrl, FileBuffer& out, const HttpLimits& limits = HttpLimits());

} // namespace qwk
