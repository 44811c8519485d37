// Type ids of the catalogue that its own code names: the XML structural
// elements, the node types its rules single out and the abstract types.
#pragma once

namespace vrml {

enum G3dTypeId : int {
    // XML structural elements; 319 is not used.
    kX3dType = 301,
    kHeadType = 302,
    kComponentType = 303,
    kMetaType = 304,
    kSceneType = 305,
    kRouteType = 306,
    kImportType = 307,
    kExportType = 308,
    kUseType = 309,
    kFieldType = 310,
    kFieldValueType = 311,
    kIsType = 312,
    kConnectType = 313,
    kExternProtoDeclareType = 314,
    kProtoDeclareType = 315,
    kProtoInterfaceType = 316,
    kProtoBodyType = 317,
    kProtoInstanceType = 318,
    kDocumentType = 320,
    kViewStateType = 321, // the view-state element, which has no definition

    // Node types named by the catalogue's rules.
    kScriptType = 101,

    // Abstract node types (numbers only; see the node-type tables).
    kAnyNodeAbstract = 328,
    kChildNodeAbstract = 331,
    kMetadataAbstract = 332,
};

} // namespace vrml
