#include "base/HttpDownload.h"

#include "base/ReadProgress.h"
#include "base/SharedLibrary.h"
#include "base/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace qwk {

namespace {

// libcurl, with its TLS and name-service libraries, is loaded at the first
// download rather than at program start.
struct Curl {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
};

// The library's entry points, set up once (thread-safe); null when libcurl
// cannot be loaded, which fails every download.
const Curl* curl()
{
    static const Curl* const loaded = []() -> const Curl* {
        static SharedLibrary library(ORVEL_CURL_LIBRARY);
        static Curl entries;
        const bool bound = library.bind(entries.globalInit, "curl_global_init") &&
                           library.bind(entries.easyInit, "curl_easy_init") &&
                           library.bind(entries.easyCleanup, "curl_easy_cleanup") &&
                           library.bind(entries.easySetopt, "curl_easy_setopt") &&
                           library.bind(entries.easyPerform, "curl_easy_perform") &&
                           library.bind(entries.easyGetinfo, "curl_easy_getinfo");
        if (!bound) {
            std::fprintf(stderr, "downloads are off: %s\n", library.error().c_str());
            return nullptr;
        }
        if (entries.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            std::fprintf(stderr, "downloads are off: libcurl did not start\n");
            return nullptr;
        }
        return &entries;
    }();
    return loaded;
}

void appendEscaped(std::string& out, unsigned char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    out.push_back('%');
    out.push_back(digits[byte >> 4]);
    out.push_back(digits[byte & 0x0F]);
}

// URLs reach us with their escapes decoded; what the decoding made literal
// and no request line may carry (blanks, control characters, bytes from 0x80
// up) is escaped again.
std::string requestUrl(const std::wstring& fullUrl)
{
    std::string out;
    out.reserve(fullUrl.size());
    for (wchar_t wc : fullUrl) {
        const auto c = static_cast<uint32_t>(wc);
        if (c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0xFF)) {
            appendEscaped(out, static_cast<unsigned char>(c));
        } else if (c > 0xFF) {
            // Not produced by the text model; sent as its escaped UTF-8 bytes.
            if (c < 0x800) {
                appendEscaped(out, static_cast<unsigned char>(0xC0 | (c >> 6)));
            } else {
                if (c < 0x10000) {
                    appendEscaped(out, static_cast<unsigned char>(0xE0 | (c >> 12)));
                } else {
                    appendEscaped(out, static_cast<unsigned char>(0xF0 | ((c >> 18) & 0x07)));
                    appendEscaped(out, static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F)));
                }
                appendEscaped(out, static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
            }
            appendEscaped(out, static_cast<unsigned char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

struct Receiver {
    std::vector<char> body;
    int64_t maxBytes = 0;
};

size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* r = static_cast<Receiver*>(user);
    const size_t n = size * count;
    // A body without a declared length may still run past the cap; returning
    // less than was offered makes the transfer fail.
    if (static_cast<int64_t>(r->body.size() + n) > r->maxBytes)
        return 0;
    r->body.insert(r->body.end(), data, data + n);
    return n;
}

// libcurl's transfer callback: the bytes received so far go to the
// read-progress hook. No exception may cross libcurl, so a cancel is noted
// and the transfer aborted; the caller throws once libcurl has returned.
struct TransferWatch {
    ReadProgressMeter meter;
    bool cancelled = false;
};

int watchTransfer(void* user, curl_off_t /*total*/, curl_off_t received, curl_off_t /*upTotal*/,
                  curl_off_t /*upNow*/)
{
    auto* watch = static_cast<TransferWatch*>(user);
    if (!watch->cancelled && watch->meter.stopsAt(static_cast<size_t>(std::max<curl_off_t>(received, 0))))
        watch->cancelled = true;
    return watch->cancelled ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl()->easyCleanup(c); }
};

} // namespace

bool downloadUrl(const std::wstring& url, const std::wstring& base, FileBuffer& out, ProgressDlg*,
                 bool allowDownload)
{
    if (!allowDownload)
        return false;
    const Url parsed(url, base);
    if (parsed.getScheme() != L"http" && parsed.getScheme() != L"https")
        return true;
    return fetchHttpFile(parsed.getFullUrl(), out);
}

bool fetchHttpFile(const std::wstring& fullUrl, FileBuffer& out, const HttpLimits& limits)
{
    out.clear();
    const Curl* api = curl();
    if (!api)
        return false;
    std::unique_ptr<CURL, CurlDeleter> handle(api->easyInit());
    if (!handle)
        return false;

    const std::string url = requestUrl(fullUrl);
    Receiver receiver;
    receiver.maxBytes = limits.maxBytes;

    CURL* c = handle.get();
    const auto setopt = api->easySetopt;
    setopt(c, CURLOPT_URL, url.c_str());
    setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(c, CURLOPT_MAXREDIRS, static_cast<long>(HttpLimits::maxRedirects));
    setopt(c, CURLOPT_FAILONERROR, 1L);
    setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutMs));
    setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutMs));
    setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stallSeconds));
    setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    setopt(c, CURLOPT_USERAGENT, "OrvelX3D");
    setopt(c, CURLOPT_NOSIGNAL, 1L);
    setopt(c, CURLOPT_WRITEFUNCTION, receive);
    setopt(c, CURLOPT_WRITEDATA, &receiver);
    TransferWatch watch;
    setopt(c, CURLOPT_XFERINFOFUNCTION, watchTransfer);
    setopt(c, CURLOPT_XFERINFODATA, &watch);
    setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode result = api->easyPerform(c);
    if (watch.cancelled)
        throw ReadCancelled();
    if (result != CURLE_OK)
        return false;
    long status = 0;
    api->easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299 || receiver.body.empty())
        return false;

    receiver.body.reserve(receiver.body.size() + 3);
    out.assign(std::move(receiver.body));
    return true;
}

} // namespace qwk
