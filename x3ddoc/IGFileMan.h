// The scene file manager as the document model reaches it: the cache of
// documents loaded by URL. The catalogue globals hold the one instance.
#pragma once

#include <memory>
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
    // The collector that reads report to; null reports nowhere. A manager
    // that reports nothing (a test's stand-in) keeps none.
    virtual qwk::QwkErrorHandler* errorHandler() const { return nullptr; }
    virtual void setErrorHandler(qwk::QwkErrorHandler*) {}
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
    // Hands over a cached document and forgets it, so that its tree can move
    // into another document instead of being copied: a later load of its URL
    // reads the file again. Null when the manager does not give documents
    // away, or does not hold this one.
    virtual std::unique_ptr<G3dDoc> takeLoaded(const G3dDoc* doc);
    virtual ~IGFileMan() = default;
};

// Points the file manager's reports at one collector for the reads of a
// scope, then back at the one it had: each document hears of its own reads.
class FileManErrorScope {
  public:
    FileManErrorScope(IGFileMan* fileMan, qwk::QwkErrorHandler* errors) : fileMan_(fileMan)
    {
        if (fileMan_) {
            previous_ = fileMan_->errorHandler();
            fileMan_->setErrorHandler(errors);
        }
    }
    ~FileManErrorScope()
    {
        if (fileMan_)
            fileMan_->setErrorHandler(previous_);
    }
    FileManErrorScope(const FileManErrorScope&) = delete;
    FileManErrorScope& operator=(const FileManErrorScope&) = delete;

  private:
    IGFileMan* fileMan_;
    qwk::QwkErrorHandler* previous_ = nullptr;
};

// The process's file manager, made and released by the catalogue globals;
// the file formats define both.
IGFileMan* newFileMan();
void destroyFileMan(IGFileMan* fileMan);

} // namespace vrml
