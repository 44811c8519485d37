// The name dictionary of the binary scene format: attribute names by their
// code in the file, and element names by the catalogue's type ids.
#pragma once

#include <memory>
#include <string>

namespace qwk {
class AgvElemFactory;
template <class K, class V> class hash_map;
} // namespace qwk

namespace vrml {

class Ov3dCode {
  public:
    // The one instance of the process, made on first use.
    static Ov3dCode& instance();

    Ov3dCode();
    Ov3dCode(const Ov3dCode&) = delete;
    Ov3dCode& operator=(const Ov3dCode&) = delete;
    // Empties the name map and clears its flag.
    virtual ~Ov3dCode();

    // The indices are the codes in the file, so the table's order is part of the format.
    static constexpr int kNameCount = 661;
    // The bits of a word that hold its code: an attribute's name index, an element's type id.
    static constexpr int kCodeMask = 0x0FFF;

    // The index of the name, 0 ("Unknown") when the dictionary lacks it. The map is filled
    // on the first call.
    int indexOf(const std::wstring& name);
    // The table entry for the low 12 bits of the word; "" at and above kNameCount.
    static std::wstring nameAt(int word);

  private:
    void fill();

    std::unique_ptr<qwk::hash_map<std::wstring, int>> map_;
    bool filled_ = false;
};

// The element name for the low 12 bits of the word (its type id, given back in typeId): the
// name of the definition the factory has for that id (the catalogue's when factory is null),
// "" when it has none.
std::wstring ov3dElementName(int word, int& typeId, qwk::AgvElemFactory* factory = nullptr);

// True for the type codes whose values have storage, the only ones a value record may carry.
bool ov3dTypeHasStorage(int type);

} // namespace vrml
