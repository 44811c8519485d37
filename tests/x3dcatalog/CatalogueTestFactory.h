// A factory for the catalogue tests that registers only what a test hands it:
// the structural elements when asked, then the given node-type rows.
#pragma once

#include "docmodel/GenElem.h"
#include "docmodel/GenElemFactory.h"
#include "x3dcatalog/NodeTypeBuilder.h"
#include "x3dcatalog/NodeTypeRow.h"
#include "x3dcatalog/StructuralElements.h"

#include <span>

namespace x3dcatalogtest {

class RowFactory : public qwk::GenElemFactory {
  public:
    explicit RowFactory(std::span<const vrml::NodeTypeRow> rows, bool withElements = true)
        : qwk::GenElemFactory(40), rows_(rows), withElements_(withElements)
    {
    }
    ~RowFactory() override = default;

    void registerAll() override
    {
        if (isRegistered())
            return;
        setRegistered();
        if (withElements_)
            vrml::defineXmlElements(this);
        for (const vrml::NodeTypeRow& row : rows_)
            vrml::buildNodeType(this, row);
    }
    void createRootContent(qwk::GenElem& /*document*/) override {}

  private:
    std::span<const vrml::NodeTypeRow> rows_;
    bool withElements_;
};

} // namespace x3dcatalogtest
