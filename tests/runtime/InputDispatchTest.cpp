/*
 * Sends inputs straight to runtime nodes and checks whether a field's value changes. An event can
 * go in by name through receiveEvent, where the node has to find the field and decide whether it
 * takes input, or with the field already given through receiveFieldEvent. The last test sends
 * pointer, key and sensor updates to a plain Transform, which must stay as it was.
 */
#include "RuntimeFixture.h"

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "docmodel/GenValue.h"
#include "runtime/EventMan.h"
#include "runtime/FieldValue.h"

namespace vrml::test {
namespace {

using InputDispatch = RuntimeTest;

TEST_F(InputDispatch, AnInputReachesOnlyAFieldThatTakesInput)
{
    // event is the name sent and field is the one watched; they differ where the name is a set_
    // form or matches no field. value must differ from the field's starting value, or an accepted
    // input would look like a dropped one.
    struct Case {
        const wchar_t* type;
        const wchar_t* event;
        const wchar_t* field;
        const wchar_t* value;
        bool assigned;
    } cases[] = {
        {L"Transform", L"set_translation", L"translation", L"1 2 3", true},
        {L"Transform", L"bboxSize", L"bboxSize", L"1 2 3", false}, // initializeOnly
        {L"TimeSensor", L"isActive", L"isActive", L"true", false}, // outputOnly
        {L"Transform", L"noSuchField", L"translation", L"1 2 3", false},
        {L"GeoTouchSensor", L"set_enabled", L"enabled", L"false", false}, // inputs dropped
        {L"FogCoordinate", L"set_depth", L"depth", L"0.5", true},         // no runtime data: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event, c.event + wcslen(c.event)));
        PNode* node = make(c.type);
        ASSERT_NE(node, nullptr);
        PField* field = node->getField(c.field);
        ASSERT_NE(field, nullptr);
        FieldValue value(field->type());
        ASSERT_TRUE(value.fromString(c.value));
        const std::wstring before = field->value().toString();
        node->receiveEvent(c.event, value, nullptr);
        EXPECT_EQ(field->value().toString() != before, c.assigned);
    }
}

TEST_F(InputDispatch, AGeoTouchSensorDropsRoutedInputsToo)
{
    PNode* sensor = make(L"GeoTouchSensor");
    PField* enabled = sensor->getField(L"enabled");
    FieldValue off(qwk::kTypeSFBool);
    off.setBool(false);
    // Hands over the field itself, so no name lookup can be what stops the input.
    sensor->receiveFieldEvent(enabled, off, nullptr);
    EXPECT_TRUE(enabled->value().getBool());
}

TEST_F(InputDispatch, EntriesWithoutAHandlerLeaveTheNodeAlone)
{
    PNode* transform = make(L"Transform");
    const std::wstring before = transform->getField(L"translation")->value().toString();
    qwk::Matrix4D identity;
    transform->pointerSensorEvent(1, true, true, {}, {}, {}, identity);
    transform->keyDownEvent(65);
    transform->proximitySensorUpdate(identity, identity);
    transform->visibilitySensorUpdate(qwk::ViewBox{}, identity, identity);
    ASSERT_NE(world()->eventMan(), nullptr);
    EXPECT_FALSE(world()->eventMan()->hasKeySensorFocus());
    // With no key sensor holding the focus, the key events have no receiver, and the manager must
    // cope with that.
    world()->eventMan()->keyDown(65);
    world()->eventMan()->keyUp(65);
    EXPECT_EQ(transform->getField(L"translation")->value().toString(), before);
}

} // namespace
} // namespace vrml::test
