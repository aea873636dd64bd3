// The procedures of frames and display objects.

#include "binder/registration.h"
#include "movie/procs/handles.h"

namespace vantle {
namespace {

/// Answers null on a frame that may not define characters.
template <class T, class Member>
LigoContainer* DefineInFrame(LigoContainer* handle, Member make) {
  // The test comes before NewHandle, so a refusal makes neither a container nor a character. The
  // null it answers is an ordinary result and nothing is reported, which sets this apart from
  // MakeWith.
  return With<SwfFrame>(handle, [&](SwfFrame& frame) {
    return frame.may_define_characters() ? NewHandle<T>([&]() -> T& { return (frame.*make)(); }).Detach() : nullptr;
  });
}

/// An object that the frame may place: one of its own animation's.
SwfObject& ObjectOn(const SwfFrame& frame, LigoContainer* object) {
  // Throws for an object of another animation, and as the argument is evaluated first, the frame's
  // own method is then never entered.
  return FromHandleIn<SwfObject>(object, frame.animation());
}

void VantleFrameShow(LigoContainer* handle, LigoContainer* object) {
  With<SwfFrame>(handle, [&](SwfFrame& frame) {
    // Only DepthRefused is given another message. What else is thrown, such as the refusal of an
    // object from another animation, passes through to the report as it is, and so does the
    // exception thrown in the handler.
    try {
      frame.Show(ObjectOn(frame, object), {.check_previous_frame = true});
    } catch (const DepthRefused&) {
      throw VarnException("Invalid Depth");  // As for a depth that no frame can hold.
    }
  });
}

void VantleFrameUpdate(LigoContainer* handle, LigoContainer* object) {
  // Has no handler of its own, so an exception from Update reaches the report unchanged.
  With<SwfFrame>(handle, [&](SwfFrame& frame) { frame.Update(ObjectOn(frame, object)); });
}

void VantleFrameRemove(LigoContainer* handle, LigoContainer* object) {
  With<SwfFrame>(handle, [&](SwfFrame& frame) { frame.Remove(ObjectOn(frame, object)); });
}

LigoContainer* VantleFrameNewButton(LigoContainer* handle) {
  return DefineInFrame<SwfButton>(handle, &SwfFrame::NewButton);
}

void VantleFramePlayMovie(LigoContainer* handle, LigoStringAtom* instance_name, LigoStringAtom* address) {
  With<SwfFrame>(handle, [&](SwfFrame& frame) { frame.PlayMovie(TextOf(instance_name), TextOf(address)); });
}

void VantleFrameStartSound(LigoContainer* handle, LigoContainer* sound) {
  With<SwfFrame>(handle, [&](SwfFrame& frame) { frame.StartSound(FromHandle<SwfSoundObject>(sound)); });
}

void VantleFrameStopSound(LigoContainer* handle, LigoContainer* sound) {
  With<SwfFrame>(handle, [&](SwfFrame& frame) { frame.StopSound(FromHandle<SwfSoundObject>(sound)); });
}

void VantleFrameAddABC(LigoContainer* handle, LigoSharedBuff* bytecode) {
  // The frame is handed the retained buffer itself and not just a view of its bytes, so it can
  // hold on to the buffer after the host lets go.
  With<SwfFrame>(handle, [&](SwfFrame& frame) { frame.AddABC(CLigoSharedBuff::Retain(bytecode)); });
}

void VantleFrameAddSymbol(LigoContainer* handle, LigoContainer* object, LigoStringAtom* class_name) {
  With<SwfFrame>(handle, [&](SwfFrame& frame) {
    // A null object is allowed and stands for id 0, which in SWF's symbol table means the main
    // timeline. Otherwise the class is tied to the object's character, so two objects of one
    // character name the same symbol.
    frame.AddSymbol(object ? ObjectOn(frame, object).character().id() : 0, TextOf(class_name));
  });
}

void VantleFrameAddBinaryData(LigoContainer* handle, LigoSharedBuff* data, LigoStringAtom* class_name) {
  // Here only a view of the bytes is passed. It is valid until the call returns, when the
  // temporary that retains the buffer goes.
  With<SwfFrame>(
      handle, [&](SwfFrame& frame) { frame.AddBinaryData(CLigoSharedBuff::Retain(data).bytes(), TextOf(class_name)); });
}

LigoContainer* VantleFrameNewMovieClip(LigoContainer* handle) {
  return DefineInFrame<SwfMovieClip>(handle, &SwfFrame::NewMovieClip);
}

void VantleFrameAddAction(LigoContainer* handle, LigoSharedBuff* actions, uint8_t init, LigoStringAtom* export_name) {
  With<SwfFrame>(handle, [&](SwfFrame& frame) {
    // Retained once and then moved into whichever of the two calls is made. The export name is
    // read only for an init action, so for a plain action it has no effect.
    CLigoSharedBuff bytes = CLigoSharedBuff::Retain(actions);
    init ? frame.AddInitAction(std::move(bytes), TextOf(export_name)) : frame.AddAction(std::move(bytes));
  });
}

void VantleObjectRotate(LigoContainer* handle, float radians) {
  With<SwfObject>(handle, [&](SwfObject& object) { object.Rotate(radians); });
}

void VantleObjectSkew(LigoContainer* handle, float x, float y) {
  With<SwfObject>(handle, [&](SwfObject& object) { object.Skew(x, y); });
}

void VantleObjectScale(LigoContainer* handle, float x, float y) {
  With<SwfObject>(handle, [&](SwfObject& object) { object.Scale(x, y); });
}

void VantleObjectSetDepth(LigoContainer* handle, uint32_t depth) {
  With<SwfObject>(handle, [&](SwfObject& object) { object.SetDepth(depth); });
}

void VantleObjectTranslate(LigoContainer* handle, float dx, float dy) {
  With<SwfObject>(handle, [&](SwfObject& object) { object.Translate(dx, dy); });
}

void VantleObjectSetMatrix(LigoContainer* handle, const VantleMatrix* matrix) {
  With<SwfObject>(handle, [&](SwfObject& object) {
    // A null matrix leaves the object with the one it has; it does not reset it.
    if (matrix) object.SetMatrix(*matrix);
  });
}

void VantleObjectSetName(LigoContainer* handle, LigoStringAtom* name) {
  With<SwfObject>(handle, [&](SwfObject& object) { object.SetName(TextOf(name)); });
}

}  // namespace

// Objects are registered here for all the characters that can make them, since their handles are
// of one type.
VANTLE_DEFINE_REGISTRATION(VantleFrameInterface, VANTLE_FRAME_PROCS)
VANTLE_DEFINE_REGISTRATION(VantleObjectInterface, VANTLE_OBJECT_PROCS)

}  // namespace vantle
