// URLs of referenced files (inline scenes, prototypes, textures, sounds):
// taken apart and resolved against the URL of the scene that names them.
#pragma once

#include <string>

namespace qwk {

// A parsed URL: built once by a constructor and never changed.
class Url {
  public:
    explicit Url(const std::wstring& url);
    Url(const std::wstring& url, const std::wstring& base);

    // The URL exactly as given (empty for a "urn:" URL or base).
    const std::wstring& getText() const { return m_text; }
    const std::wstring& getFullUrl() const { return m_fullUrl; }
    // "file", "http", "https" or empty.
    const std::wstring& getScheme() const { return m_scheme; }
    const std::wstring& getDirectory() const { return m_directory; }
    const std::wstring& getBaseName() const { return m_baseName; }
    const std::wstring& getExtension() const { return m_extension; }
    const std::wstring& getFragment() const { return m_fragment; }
    // Base name + "." + extension; the "." is always there.
    std::wstring getFileName() const;
    // The full URL and the directory are names, their escapes decoded; these
    // give them back as URLs, "%" and "#" escaped, so that reading one again
    // (a document's base, a found file loaded by its URL) gives the same
    // name instead of decoding it a second time.
    std::wstring getFullUrlAsUrl() const;
    std::wstring getDirectoryAsUrl() const;

  private:
    void parse(std::wstring u, std::wstring b);
    void splitFragment(std::wstring& u);
    void splitDirectory(const std::wstring& u, std::wstring& name);
    void splitBaseName(const std::wstring& name);
    void splitExtension(const std::wstring& name);
    void split(const std::wstring& u);
    void buildFullUrl();
    static int foldDotSegments(std::wstring& u);
    static void resolveRelative(std::wstring& u, const std::wstring& base, int parentSteps);
    void clear();

    std::wstring m_text;
    std::wstring m_fullUrl;
    std::wstring m_scheme;
    std::wstring m_directory;
    std::wstring m_baseName;
    std::wstring m_extension;
    std::wstring m_fragment;
};

// The path form of a URL: backslashes made "/", a "file:" prefix removed
// (wasFileUrl tells whether there was one), percent escapes decoded once.
std::wstring fileUrlToPath(const std::wstring& url, bool& wasFileUrl);

// The URL that names a local path exactly: "%" and "#", which a URL reads as
// the start of an escape and of a fragment, are escaped, so that taking the
// URL apart gives the path back. A path the user chose is a name as it
// stands, never a URL to decode.
std::wstring pathToUrl(const std::wstring& path);
// A text given as either: one that begins with "file:", "http:" or "https:"
// is a URL and stays as it is; any other text is a local path (pathToUrl).
std::wstring pathOrUrlToUrl(const std::wstring& pathOrUrl);

// True unless the URL, resolved against the base, is an "http" or "https" URL.
bool isLocalUrl(const std::wstring& url, const std::wstring& base);
bool isLocalUrl(const Url& parsed);

// The text after the last "." of the file name (the part after the last "/");
// empty when there is none or the "." ends the path.
std::wstring urlExtension(const std::wstring& path);
// The path with the file name's extension replaced by extension; a "." is
// added when the file name has none.
std::wstring replaceExtension(const std::wstring& path, const std::wstring& extension);

} // namespace qwk
