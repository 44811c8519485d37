// The scene file manager: the one cache of documents loaded by URL, through
// which opened files, Inline scenes, external prototypes and Anchor targets are read.
#pragma once

#include "base/StringList.h"
#include "x3ddoc/IGFileMan.h"

#include <memory>
#include <string>
#include <vector>

namespace qwk {
class FileBuffer;
class Url;
} // namespace qwk

namespace vrml {

// The format code that reading goes by, from the URL's extension in any
// letter case: "wrl" 20, "x3dv" 32, "x3d" and "xml" 302, "ov3d" 100; 0 for
// anything else and for an empty URL.
int formatFromExtension(const std::wstring& url);

class GFileMan : public IGFileMan {
  public:
    GFileMan();
    ~GFileMan() override;
    GFileMan(const GFileMan&) = delete;
    GFileMan& operator=(const GFileMan&) = delete;

    // Empties the manager, then deletes it.
    static void destroySingleton(GFileMan* manager);

    void clear() override;
    // Downloads are off until this allows them.
    void setDownloadOptions(bool allowed, qwk::QwkErrorHandler* errors) override;
    qwk::QwkErrorHandler* errorHandler() const override { return errorHandler_; }
    void setErrorHandler(qwk::QwkErrorHandler* errors) override { errorHandler_ = errors; }
    G3dDoc* loadDocument(const std::wstring& url, const std::wstring& baseUrl) override;
    G3dDoc* loadFromUrlList(const qwk::StringList& urls, const qwk::StringList& params,
                            const std::wstring& baseUrl, std::wstring& outUrl, std::wstring& outBaseUrl,
                            std::wstring& outFragment, std::wstring& outParam, bool& outLocal) override;
    G3dDoc* loadFirstOf(const qwk::StringList& urls, const std::wstring& baseUrl, std::wstring& outUrl,
                        std::wstring& outBaseUrl, std::wstring& outFragment, bool& outLocal) override;
    G3dDoc* findLoaded(const std::wstring& url, const std::wstring& baseUrl) override;
    std::unique_ptr<G3dDoc> takeLoaded(const G3dDoc* doc) override;

    // The first cache entry of exactly this URL and base (letter case
    // counts); -1 when there is none.
    int indexOf(const std::wstring& url, const std::wstring& baseUrl) const;
    // The cached document, with the stored URL and the directory it resolves
    // to; null, the outputs untouched, when there is none.
    G3dDoc* cachedDoc(const std::wstring& url, const std::wstring& baseUrl, std::wstring& outUrl,
                      std::wstring& outBaseUrl);
    // Read a local file or downloaded bytes into a new cached document,
    // unless the URL is cached already; null when the read fails.
    G3dDoc* loadLocalFile(const std::wstring& url, const std::wstring& baseUrl);
    G3dDoc* loadFromBuffer(const std::wstring& url, const std::wstring& baseUrl,
                           const qwk::FileBuffer& buffer);

  private:
    // url is the text parsed was made from, the document's name.
    G3dDoc* readNew(const qwk::Url& parsed, const std::wstring& url, const qwk::FileBuffer* buffer);
    bool isBeingRead(const std::wstring& fullUrl) const;

    qwk::StringList urls_;
    qwk::StringList baseUrls_;
    std::vector<std::unique_ptr<G3dDoc>> docs_;
    bool downloadsAllowed_ = false;
    qwk::QwkErrorHandler* errorHandler_ = nullptr;
    // Full URLs whose read is under way further up the call chain. A file
    // that reaches itself again (an IMPORT from an Inline of the file itself)
    // is refused there instead of being read without end.
    std::vector<std::wstring> reading_;
};

} // namespace vrml
