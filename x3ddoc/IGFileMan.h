// The scene file manager as the document model reaches it: the cache of
// documents loaded by URL. The catalogue globals hold the one instance.
#pragma once

#include <string>

namespace qwk {
class QwkErrorHandler;
class StringList;
} // namespace qwk

namespace vrml {

class G3dDoc;

// Every operation that returns a document returns one owned by the cache, or null.
class IGFileMan {
  public:
    // Deletes every cached document.
    virtual void clear() = 0;
    virtual void setDownloadOptions(bool allowed, qwk::QwkErrorHandler* errors) = 0;
    // The document at the URL resolved against the base, cached or newly read.
    virtual G3dDoc* loadDocument(const std::wstring& url, const std::wstring& baseUrl) = 0;
    // The first usable entry of a URL list; params runs parallel to urls. A
    // reference into the current scene gives null with outLocal set.
    virtual G3dDoc* loadFromUrlList(const qwk::StringList& urls, const qwk::StringList& params,
                                    const std::wstring& baseUrl, std::wstring& outUrl,
                                    std::wstring& outBaseUrl, std::wstring& outFragment,
                                    std::wstring& outParam, bool& outLocal) = 0;
    // loadFromUrlList without parameters.
    virtual G3dDoc* loadFirstOf(const qwk::StringList& urls, const std::wstring& baseUrl,
                                std::wstring& outUrl, std::wstring& outBaseUrl, std::wstring& outFragment,
                                bool& outLocal) = 0;
    // A cached document only; never reads anything.
    virtual G3dDoc* findLoaded(const std::wstring& url, const std::wstring& baseUrl) = 0;
    virtual ~IGFileMan() = default;
};

// The process's file manager, made and released by the catalogue globals;
// the file formats define both.
IGFileMan* newFileMan();
void destroyFileMan(IGFileMan* fileMan);

} // namespace vrml
