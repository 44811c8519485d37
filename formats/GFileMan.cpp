#include "formats/GFileMan.h"

#include "base/FileBuffer.h"
#include "base/HttpDownload.h"
#include "base/ReadProgress.h"
#include "base/Url.h"
#include "base/WideText.h"
#include "formats/RaisedFailure.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/SceneFormats.h"

#include <algorithm>

namespace vrml {

namespace {

// Marks a full URL as being read for the lifetime of one read.
class ReadInProgress {
  public:
    ReadInProgress(std::vector<std::wstring>& reading, const std::wstring& fullUrl) : reading_(reading)
    {
        reading_.push_back(fullUrl);
    }
    ~ReadInProgress() { reading_.pop_back(); }
    ReadInProgress(const ReadInProgress&) = delete;
    ReadInProgress& operator=(const ReadInProgress&) = delete;

  private:
    std::vector<std::wstring>& reading_;
};

} // namespace

int formatFromExtension(const std::wstring& url)
{
    if (url.empty())
        return 0;
    return readFormatOfExtension(qwk::Url(url, std::wstring()).getExtension());
}

IGFileMan* newFileMan()
{
    return new GFileMan();
}

void destroyFileMan(IGFileMan* fileMan)
{
    // The globals hand back only the manager newFileMan made.
    GFileMan::destroySingleton(static_cast<GFileMan*>(fileMan));
}

GFileMan::GFileMan() = default;

GFileMan::~GFileMan()
{
    clear();
}

void GFileMan::destroySingleton(GFileMan* manager)
{
    if (!manager)
        return;
    manager->clear();
    delete manager;
}

void GFileMan::clear()
{
    urls_.clear();
    baseUrls_.clear();
    // Taken out first, so that nothing reached from a dying document finds it still listed.
    std::vector<std::unique_ptr<G3dDoc>> docs;
    docs.swap(docs_);
    docs.clear();
}

std::unique_ptr<G3dDoc> GFileMan::takeLoaded(const G3dDoc* doc)
{
    for (size_t i = 0; i < docs_.size(); ++i) {
        if (docs_[i].get() != doc)
            continue;
        std::unique_ptr<G3dDoc> taken = std::move(docs_[i]);
        docs_.erase(docs_.begin() + static_cast<std::ptrdiff_t>(i));
        urls_.removeAt(static_cast<int>(i));
        baseUrls_.removeAt(static_cast<int>(i));
        return taken;
    }
    return nullptr;
}

void GFileMan::setDownloadOptions(bool allowed, qwk::QwkErrorHandler* errors)
{
    downloadsAllowed_ = allowed;
    errorHandler_ = errors;
}

G3dDoc* GFileMan::loadDocument(const std::wstring& url, const std::wstring& baseUrl)
{
    if (url.empty())
        return nullptr;
    try {
        // The URL is taken apart once for the whole load.
        const qwk::Url parsed(url, baseUrl);
        if (qwk::isLocalUrl(parsed))
            return readNew(parsed, url, nullptr);
        // Fetching a file that is being read already would only be refused afterwards.
        if (isBeingRead(parsed.getFullUrl()))
            return nullptr;
        qwk::FileBuffer buffer;
        if (!qwk::downloadUrl(url, baseUrl, buffer, nullptr, downloadsAllowed_))
            return nullptr;
        return readNew(parsed, url, &buffer);
    } catch (const qwk::ReadCancelled&) {
        // A file fetched while another is read (an external prototype, an
        // Inline) stops that read too; the outermost read ends here, quietly.
        if (!reading_.empty())
            throw;
        return nullptr;
    } catch (...) {
        reportRaised(errorHandler_, url);
        return nullptr;
    }
}

G3dDoc* GFileMan::loadFromUrlList(const qwk::StringList& urls, const qwk::StringList& params,
                                  const std::wstring& baseUrl, std::wstring& outUrl, std::wstring& outBaseUrl,
                                  std::wstring& outFragment, std::wstring& outParam, bool& outLocal)
{
    outLocal = false;
    outUrl.clear();
    outBaseUrl.clear();
    outFragment.clear();
    outParam.clear();

    // A reference into the current scene, or an entry already cached, wins
    // over loading any entry, also one that stands earlier in the list.
    for (int i = 0; i < urls.count(); ++i) {
        const qwk::Url entry(urls.get(i), baseUrl);
        if (entry.getFullUrl().empty() || entry.getBaseName().empty()) {
            outUrl = entry.getFullUrl();
            outBaseUrl = baseUrl;
            outFragment = entry.getFragment();
            outParam = params.get(i);
            outLocal = true;
            return nullptr;
        }
        if (G3dDoc* cached = cachedDoc(entry.getFullUrl(), baseUrl, outUrl, outBaseUrl)) {
            outFragment = entry.getFragment();
            outParam = params.get(i);
            return cached;
        }
    }
    for (int i = 0; i < urls.count(); ++i) {
        const qwk::Url entry(urls.get(i), baseUrl);
        if (G3dDoc* loaded = loadDocument(entry.getFullUrlAsUrl(), baseUrl)) {
            outUrl = entry.getFullUrl();
            outBaseUrl = baseUrl;
            outParam = params.get(i);
            outFragment = entry.getFragment();
            return loaded;
        }
    }
    return nullptr;
}

G3dDoc* GFileMan::loadFirstOf(const qwk::StringList& urls, const std::wstring& baseUrl, std::wstring& outUrl,
                              std::wstring& outBaseUrl, std::wstring& outFragment, bool& outLocal)
{
    const qwk::StringList noParams;
    std::wstring param;
    return loadFromUrlList(urls, noParams, baseUrl, outUrl, outBaseUrl, outFragment, param, outLocal);
}

G3dDoc* GFileMan::findLoaded(const std::wstring& url, const std::wstring& baseUrl)
{
    std::wstring foundUrl;
    std::wstring foundBase;
    return cachedDoc(url, baseUrl, foundUrl, foundBase);
}

int GFileMan::indexOf(const std::wstring& url, const std::wstring& baseUrl) const
{
    for (int i = 0; i < urls_.count(); ++i)
        if (docs_[static_cast<size_t>(i)] && urls_.get(i) == url && baseUrls_.get(i) == baseUrl)
            return i;
    return -1;
}

G3dDoc* GFileMan::cachedDoc(const std::wstring& url, const std::wstring& baseUrl, std::wstring& outUrl,
                            std::wstring& outBaseUrl)
{
    const int i = indexOf(url, baseUrl);
    if (i < 0)
        return nullptr;
    outUrl = urls_.get(i);
    outBaseUrl = baseUrls_.get(i);
    return docs_[static_cast<size_t>(i)].get();
}

G3dDoc* GFileMan::loadLocalFile(const std::wstring& url, const std::wstring& baseUrl)
{
    return readNew(qwk::Url(url, baseUrl), url, nullptr);
}

G3dDoc* GFileMan::loadFromBuffer(const std::wstring& url, const std::wstring& baseUrl,
                                 const qwk::FileBuffer& buffer)
{
    return readNew(qwk::Url(url, baseUrl), url, &buffer);
}

bool GFileMan::isBeingRead(const std::wstring& fullUrl) const
{
    return std::find(reading_.begin(), reading_.end(), fullUrl) != reading_.end();
}

G3dDoc* GFileMan::readNew(const qwk::Url& parsed, const std::wstring& url, const qwk::FileBuffer* buffer)
{
    const std::wstring fullUrl = parsed.getFullUrl();
    // The base the file's own URLs resolve against.
    const std::wstring directory = parsed.getDirectoryAsUrl();
    if (const int i = indexOf(fullUrl, directory); i >= 0)
        return docs_[static_cast<size_t>(i)].get();
    if (isBeingRead(fullUrl))
        return nullptr;

    const ReadInProgress guard(reading_, fullUrl);
    auto doc = std::make_unique<G3dDoc>(url, errorHandler_, false);
    doc->setFilename(fullUrl);
    doc->setAbsPath(directory);
    // The code comes from the URL's extension in any letter case.
    const int code = url.empty() ? 0 : readFormatOfExtension(parsed.getExtension());
    const bool read = buffer ? doc->readFromBuffer(*buffer, fullUrl, code, errorHandler_)
                             : doc->readFile(fullUrl, code, errorHandler_);
    if (!read)
        return nullptr;
    // The code a save to the same name takes, so that the opener need not
    // take the URL apart again.
    doc->setFileFormatAttr(savedFormatOfExtension(parsed.getExtension()));
    urls_.add(fullUrl);
    baseUrls_.add(directory);
    docs_.push_back(std::move(doc));
    return docs_.back().get();
}

} // namespace vrml
