// Helpers of the X3D XML reader tests: an error collector that keeps every
// message, a file manager that reads referenced scenes from disk, and
// reading a scene from XML text held in the test.
#pragma once

#include "base/FileBuffer.h"
#include "base/QwkErrorHandler.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "tests/common/RecordingErrors.h"
#include "tests/common/TestPaths.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/IGFileMan.h"

#include <memory>
#include <string>
#include <vector>

namespace xmltest {

using testsupport::RecordingErrors;

// The folder of the hand-written XML scenes, with a trailing "/".
inline std::wstring xmlDataDir()
{
    return qwk::toWide(std::string(ORVEL_TEST_DATA_DIR) + "/formats/data/xml/");
}

inline int codeOfPath(const std::wstring& path)
{
    const size_t dot = path.rfind(L'.');
    const std::wstring ext = dot == std::wstring::npos ? std::wstring() : path.substr(dot + 1);
    if (ext == L"wrl")
        return 20;
    if (ext == L"x3dv")
        return 32;
    if (ext == L"ov3d")
        return 100;
    return 302;
}

// Reads referenced files (Inline scenes, external prototypes) from disk,
// relative to the base folder, and keeps each document it read. It sits in
// the globals' slot for its lifetime.
class DiskFileMan : public vrml::IGFileMan {
  public:
    DiskFileMan() : previous_(vrml::getFileMan()) { vrml::G3dGlobals::instance().setFileMan(this); }
    ~DiskFileMan() override { vrml::G3dGlobals::instance().setFileMan(previous_); }
    DiskFileMan(const DiskFileMan&) = delete;
    DiskFileMan& operator=(const DiskFileMan&) = delete;

    void clear() override { docs_.clear(); }
    void setDownloadOptions(bool, qwk::QwkErrorHandler*) override {}
    vrml::G3dDoc* loadDocument(const std::wstring& url, const std::wstring& baseUrl) override
    {
        const std::wstring path = url.empty() || url[0] == L'/' ? url : baseUrl + url;
        for (const Loaded& d : docs_)
            if (d.path == path)
                return d.doc.get();
        ++reads;
        auto doc = std::make_unique<vrml::G3dDoc>(baseUrl, nullptr, false);
        if (!doc->readFile(path, codeOfPath(path), &errors))
            return nullptr;
        docs_.push_back({path, std::move(doc)});
        return docs_.back().doc.get();
    }
    vrml::G3dDoc* loadFromUrlList(const qwk::StringList& urls, const qwk::StringList&,
                                  const std::wstring& baseUrl, std::wstring& outUrl, std::wstring& outBaseUrl,
                                  std::wstring& outFragment, std::wstring&, bool& outLocal) override
    {
        return loadFirstOf(urls, baseUrl, outUrl, outBaseUrl, outFragment, outLocal);
    }
    vrml::G3dDoc* loadFirstOf(const qwk::StringList& urls, const std::wstring& baseUrl, std::wstring& outUrl,
                              std::wstring& outBaseUrl, std::wstring& outFragment, bool& outLocal) override
    {
        outLocal = false;
        for (int i = 0; i < urls.count(); ++i) {
            std::wstring url = urls.get(i);
            const size_t hash = url.find(L'#');
            outFragment = hash == std::wstring::npos ? std::wstring() : url.substr(hash + 1);
            if (hash != std::wstring::npos)
                url.resize(hash);
            if (vrml::G3dDoc* doc = loadDocument(url, baseUrl)) {
                outUrl = url;
                outBaseUrl = baseUrl;
                return doc;
            }
        }
        return nullptr;
    }
    vrml::G3dDoc* findLoaded(const std::wstring&, const std::wstring&) override { return nullptr; }

    RecordingErrors errors;
    int reads = 0;

  private:
    struct Loaded {
        std::wstring path;
        std::unique_ptr<vrml::G3dDoc> doc;
    };
    vrml::IGFileMan* previous_;
    std::vector<Loaded> docs_;
};

// Reads XML text as downloaded bytes of the URL given, code 302.
inline bool readXmlText(vrml::G3dDoc& doc, const std::string& xml, qwk::QwkErrorHandler* errors,
                        const std::wstring& url = L"/mem/scene.x3d")
{
    qwk::FileBuffer buffer;
    buffer.assign(std::vector<char>(xml.begin(), xml.end()));
    return doc.readFromBuffer(buffer, url, 302, errors);
}

// A whole file around the Scene's content.
inline std::string sceneXml(const std::string& content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D profile=\"Immersive\" "
           "version=\"3.2\">\n<Scene>\n" +
           content + "\n</Scene>\n</X3D>\n";
}

} // namespace xmltest
