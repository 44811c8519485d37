// The program's value dialogs behind the framework's ValueDialogs interface.
#pragma once

#include "appframe/ValueDialogs.h"

// Implements the ValueDialogs interface with one override per value type, each taking a title and
// the value to edit in place. The result tells the caller whether to take the value as edited. The
// class adds no data members, so a single instance can serve callers throughout a run, and it has
// to be installed before the framework can reach it.
class FieldValueDialogSet : public ValueDialogs {
  public:
    bool editBool(const std::wstring& title, bool& value) override;
    bool editColor(const std::wstring& title, qwk::Color3F& value) override;
    bool editColorRGBA(const std::wstring& title, qwk::Color4F& value) override;
    bool editDouble(const std::wstring& title, double& value) override;
    bool editInt32(const std::wstring& title, int32_t& value) override;
    bool editRotation(const std::wstring& title, qwk::Rotation3D& value) override;
    bool editVec2(const std::wstring& title, qwk::Point2D& value) override;
    bool editVec3(const std::wstring& title, qwk::Point3D& value) override;
    bool editString(const std::wstring& title, std::wstring& value) override;
    // The handle itself is not replaced: an accepted edit changes the image it holds. A null
    // handle gives false.
    bool editImage(const std::wstring& title, qwk::ImageHandle* handle) override;
    bool editBoolList(const std::wstring& title, qwk::BoolList& values) override;
    bool editColorList(const std::wstring& title, qwk::Color3FList& values) override;
    bool editColorRGBAList(const std::wstring& title, qwk::Color4FList& values) override;
    bool editDoubleList(const std::wstring& title, qwk::DoubleList& values) override;
    bool editInt32List(const std::wstring& title, qwk::LongList& values) override;
    bool editRotationList(const std::wstring& title, qwk::Rotation3DList& values) override;
    bool editVec2List(const std::wstring& title, qwk::Point2DList& values) override;
    bool editVec3List(const std::wstring& title, qwk::Point3DList& values) override;
    bool editImageList(const std::wstring& title, qwk::ImageRefList& values) override;
    // The one request with an extra argument: the style decides which of several list editors
    // opens.
    bool editStringList(const std::wstring& title, qwk::StringList& values,
                        const StringListStyle& style) override;
};

// Installs the program's dialogs for the whole run: done once at start-up.
void installFieldValueDialogs();
