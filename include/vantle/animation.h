/* Building a movie and exporting it.
 *
 * Every container that these procedures answer is owned. The animation's container owns the movie; all others only
 * point into it, so the animation must outlive its handles and its ports. One thread at a time may work on an
 * animation.
 *
 * A procedure that fails (a handle of the wrong kind or of another animation, a value that SWF cannot hold, no memory)
 * passes a message to LigoReportError, changes nothing, and answers 0 unless it says otherwise. A null atom is the
 * empty string, and a null buffer holds no bytes. Lengths are in host units; a movie keeps them as twips, 20 to the
 * unit.
 *
 * Clips, buttons, sounds and video streams are characters. A character is filled between BeginDefinition and
 * EndDefinition, once. If its definition has not ended it is not exported; if it was made by a frame, or if a frame, a
 * clip or a button shows it, or a frame names it as a symbol or starts it as a sound, both exports fail and report "a
 * frame's character is not defined" or "character N is used but its definition has not ended". So do they for a clip
 * that is built of itself, through its own frames or those of the clips that they show: "character N is placed inside
 * itself". A movie writes each definition before the first frame that shows it, and whatever the shown character's
 * frames or states show, even where a later frame made it. A movie holds 65535 characters, and the next is refused with
 * "Invalid ID".
 */
#ifndef VANTLE_ANIMATION_H
#define VANTLE_ANIMATION_H

#include "vantle/geometry.h"
#include "vantle/ligo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* clang-format off */

enum {
  kVantleExportPlainShapes = 1,     /* DefineShape in place of DefineShape3, or DefineShape2 where a shape has several
                                       style tables; neither has alpha */
  kVantleExportPostScriptPaths = 4, /* a PathsArePostScript tag before each shape */
  kVantleExportTextAsShapes = 8
};

/* Version codes. Any other code is the SWF version itself, which the file holds in a byte: SetSwfVersion refuses one
 * above 255 with "SWF version is out of range". */
enum {
  kVantleVersionCodeSwf4 = 100, /* version 4; the export flags become kVantleExportPlainShapes */
  kVantleVersionCodeSwf7A = 102,
  kVantleVersionCodeSwf7B = 103
};

/* Small images, and images with alpha or a chroma key, are lossless under all three. */
enum { kVantleRasterAutomatic = 0, kVantleRasterJPEG = 1, kVantleRasterLossless = 2 };

/* The kernels of GetLumbra. Both transparency kernels are named "TransparecnyMode", so spelt. */
enum {
  kVantleKernelColor,
  kVantleKernelColorBurn,
  kVantleKernelColorDodge,
  kVantleKernelExclusion,
  kVantleKernelHue,
  kVantleKernelLuminosity,
  kVantleKernelTransparencyLong,
  kVantleKernelTransparencyShort,
  kVantleKernelSaturation,
  kVantleKernelSoftLight
};

#define VANTLE_ANIMATION_PROCS(PROC, SPARE) \
  /* An empty movie: version 8, no size, one frame a second, white. */ \
  PROC(LigoContainer*, NewSWFAnimation, VantleNewSWFAnimation, (void)) \
  /* From 0 to 1. Values outside are not clamped: each keeps the low byte of 255 times itself. */ \
  PROC(void, SetBackgroundColor, VantleAnimationSetBackgroundColor, \
       (LigoContainer* animation, float red, float green, float blue)) \
  /* How far, in twips, the quadratic curves of later shapes may stray from the cubic ones drawn; 1 at first. */ \
  PROC(void, SetCubicCurveTolerance, VantleAnimationSetCubicCurveTolerance, \
       (LigoContainer* animation, double tolerance)) \
  /* For the shapes and texts made from now on. */ \
  PROC(void, SetExportFlags, VantleAnimationSetExportFlags, (LigoContainer* animation, uint32_t flags)) \
  /* Frames a second, less than 256. */ \
  PROC(void, SetFrameRate, VantleAnimationSetFrameRate, (LigoContainer* animation, float rate)) \
  PROC(void, SetFrameDimensions, VantleAnimationSetFrameDimensions, \
       (LigoContainer* animation, uint32_t width, uint32_t height)) \
  PROC(void, SetNetworkAccess, VantleAnimationSetNetworkAccess, (LigoContainer* animation, uint8_t allowed)) \
  /* 0xFFFFFFFF after a failure. */ \
  PROC(uint32_t, GetSwfVersion, VantleAnimationGetSwfVersion, (LigoContainer* animation)) \
  PROC(void, SetSwfVersion, VantleAnimationSetSwfVersion, (LigoContainer* animation, uint32_t version_code)) \
  PROC(void, SetRasterCompression, VantleAnimationSetRasterCompression, \
       (LigoContainer* animation, uint32_t compression)) \
  /* Capped at 100; 80 at first. Only ports with version codes 9 to 99 heed it. */ \
  PROC(void, SetJPEGQuality, VantleAnimationSetJPEGQuality, (LigoContainer* animation, uint8_t quality)) \
  /* Takes effect from version 9 on, and cannot be undone. */ \
  PROC(void, EnableAS3Support, VantleAnimationEnableAS3Support, (LigoContainer* animation)) \
  /* The same as Export2. */ \
  PROC(uint8_t, Export, VantleAnimationExport, (LigoContainer* animation, LigoContainer* stream, uint8_t compress)) \
  /* Writes the whole movie into a positionable stream that stands at position 0, and answers 1 when all of it \
     arrived. A failure while writing is not reported beyond the answer; a movie that cannot be written as it \
     stands (above) is reported. Flush or release the ports first. A \
     transparency group that is still open is left out, and fails the export when its port has a parent frame. \
     Exporting again gives the same bytes. The actions, ABC blocks and binary data of all frames go before the \
     dictionary, and so into the first frame. A body that would compress to less than 100 bytes is stored. */ \
  PROC(uint8_t, Export2, VantleAnimationExport2, (LigoContainer* animation, LigoContainer* stream, uint8_t compress)) \
  /* Creates or replaces the zip file at a UTF-8 path, and answers 1 when it is complete and closed. The package is \
     written beside the path, in the same folder, and renamed onto it once it is whole: after a 0 the path is as it \
     was. The main document gets the given name as the package normalises it: empty and "." segments go, a ".." \
     steps back but never above the top, and a leading "/" goes, so "../Main.xml" and "/Main.xml" both give \
     "Main.xml". A name that leads out for a reader that takes a backslash for a separator, such as "..\Main.xml", \
     or that a reader on Windows takes to a root, a server's share or a drive, such as "\Main.xml", \
     "\\server\share\Main.xml", "C:Main.xml" or "C:/Main.xml", is refused with "Entry name leads out of the \
     package"; a colon further on, as in "x/C:y.xml", is kept. One that clashes with the bitmaps and symbols under \
     "library/" is refused too. The package holds every bitmap, shape and text that a frame defines and every \
     clip, shown or not, and the animation's own shapes and texts that a timeline places, clipping shapes \
     included. It fails for what the movie fails for (above). As with Export2, a transparency group that is still \
     open is left out, and fails the export when its port has a parent frame. */ \
  PROC(uint8_t, ExportToSketra, VantleAnimationExportToSketra, \
       (LigoContainer* animation, LigoStringAtom* document_name, LigoStringAtom* package_path)) \
  /* Does nothing. */ \
  PROC(void, Import, VantleAnimationImport, (void)) \
  /* Appends a frame to the main timeline. A timeline holds 65535 frames, and the next is refused with "Invalid \
     frame count". */ \
  PROC(LigoContainer*, NewFrame, VantleAnimationNewFrame, (LigoContainer* animation)) \
  PROC(LigoContainer*, NewMovieClip, VantleAnimationNewMovieClip, (LigoContainer* animation)) \
  PROC(LigoContainer*, NewVideoStream, VantleAnimationNewVideoStream, (LigoContainer* animation)) \
  /* 0xFFFFFFFF after a failure. */ \
  PROC(uint32_t, GetFrameCount, VantleAnimationGetFrameCount, (LigoContainer* animation)) \
  /* Null for an index that the main timeline does not have. */ \
  PROC(LigoContainer*, GetFrame, VantleAnimationGetFrame, (LigoContainer* animation, int32_t index)) \
  PROC(LigoContainer*, NewEventSound, VantleAnimationNewEventSound, (LigoContainer* animation)) \
  PROC(LigoContainer*, NewButton, VantleAnimationNewButton, (LigoContainer* animation)) \
  /* A new, owned buffer with the bytecode of a blend kernel; null for any other index. */ \
  PROC(LigoSharedBuff*, GetLumbra, VantleAnimationGetLumbra, (uint32_t index)) \
  /* Refuses an id above 65535 with "Invalid ID": cut to 16 bits, it would name another character. */ \
  PROC(void, AddExportAsset, VantleAnimationAddExportAsset, \
       (LigoContainer* animation, LigoStringAtom* name, uint32_t character_id)) \
  /* With 0, ports opened from now on rasterise every gradient. */ \
  PROC(void, SetPreserveGradientsAsNative, VantleAnimationSetPreserveGradientsAsNative, \
       (LigoContainer* animation, uint8_t preserve))
VANTLE_DECLARE_INTERFACE(VantleAnimationInterface, VANTLE_ANIMATION_PROCS);

#define VANTLE_FRAME_PROCS(PROC, SPARE) \
  /* Places the object as it is now. Where an earlier frame's object of the same character still holds that \
     depth, this one takes over with its own state, its matrix always, and a clip or button gets the next ratio. \
     Each call is judged against what the timeline holds when it is made: this fails with "Invalid Depth" above \
     65535; at a depth that this frame already holds, or that an earlier frame's object of another character holds, \
     until what stands there is removed; and at one where a later frame places an object of another character, or \
     a port's, while this one would still stand there. A later frame's new placement of the same character takes \
     over from this one, and a later frame's Update or Remove of another character's object, which would now act on \
     this one, is left out of the movie. Calls that come at each depth from the first frame to the last are always \
     accepted as frame order accepts them. */ \
  PROC(void, Show, VantleFrameShow, (LigoContainer* frame, LigoContainer* object)) \
  /* Gives the object that stands at the object's depth on this frame the object's present state, its matrix \
     always. Players find it by its depth alone, so it must be of the same character: this fails, and writes \
     nothing, with "depth N holds no object on the frame" or "depth N is held by another character's object". An \
     earlier frame's Remove or Show made later may leave it acting on nothing or on another character's object: \
     then it is left out, and a name that it carried goes with the object's next placement. */ \
  PROC(void, Update, VantleFrameUpdate, (LigoContainer* frame, LigoContainer* object)) \
  /* Takes the object that stands at the object's depth off the stage from this frame on. It fails, and writes \
     nothing, with "depth N is held by another character's object". A later frame's Update of what stands there is \
     then left out, and a later frame's object that took over from the one removed is placed anew. At a depth where \
     nothing stands it removes nothing; an earlier frame's Show made later of another character's object leaves it \
     out. Fails with "Invalid depth" above 65535. */ \
  PROC(void, Remove, VantleFrameRemove, (LigoContainer* frame, LigoContainer* object)) \
  /* A button defined in this frame; null on the frame of a clip. */ \
  PROC(LigoContainer*, NewButton, VantleFrameNewButton, (LigoContainer* frame)) \
  /* Adds a script that plays a stream in the named video instance. Discards the frame's earlier ABC blocks, and \
     is itself left out of a frame that has actions. */ \
  PROC(void, PlayMovie, VantleFramePlayMovie, \
       (LigoContainer* frame, LigoStringAtom* instance_name, LigoStringAtom* address)) \
  PROC(void, StartSound, VantleFrameStartSound, (LigoContainer* frame, LigoContainer* sound_object)) \
  PROC(void, StopSound, VantleFrameStopSound, (LigoContainer* frame, LigoContainer* sound_object)) \
  /* Keeps a reference to the buffer. */ \
  PROC(void, AddABC, VantleFrameAddABC, (LigoContainer* frame, LigoSharedBuff* bytecode)) \
  /* Binds a class to the object's character; with a null object, to the main timeline. */ \
  PROC(void, AddSymbol, VantleFrameAddSymbol, \
       (LigoContainer* frame, LigoContainer* object, LigoStringAtom* class_name)) \
  /* Copies the bytes into a character of their own, bound to the class. Fails on the frame of a clip. */ \
  PROC(void, AddBinaryData, VantleFrameAddBinaryData, \
       (LigoContainer* frame, LigoSharedBuff* data, LigoStringAtom* class_name)) \
  /* A clip defined in this frame; null on the frame of a clip. */ \
  PROC(LigoContainer*, NewMovieClip, VantleFrameNewMovieClip, (LigoContainer* frame)) \
  /* Keeps a reference to complete action bytes, end byte included. Init actions always target sprite 1, which is \
     exported under the name. */ \
  PROC(void, AddAction, VantleFrameAddAction, \
       (LigoContainer* frame, LigoSharedBuff* actions, uint8_t init, LigoStringAtom* export_name))
VANTLE_DECLARE_INTERFACE(VantleFrameInterface, VANTLE_FRAME_PROCS);

#define VANTLE_MOVIE_CLIP_PROCS(PROC, SPARE) \
  /* Refuses a 65536th frame with "Invalid frame count", as the main timeline does. */ \
  PROC(LigoContainer*, NewFrame, VantleMovieClipNewFrame, (LigoContainer* clip)) \
  PROC(LigoContainer*, NewObject, VantleMovieClipNewObject, (LigoContainer* clip)) \
  PROC(void, BeginDefinition, VantleMovieClipBeginDefinition, (LigoContainer* clip)) \
  /* What is added to the clip after this is not written. */ \
  PROC(void, EndDefinition, VantleMovieClipEndDefinition, (LigoContainer* clip)) \
  PROC(uint32_t, GetID, VantleMovieClipGetID, (LigoContainer* clip))
VANTLE_DECLARE_INTERFACE(VantleMovieClipInterface, VANTLE_MOVIE_CLIP_PROCS);

#define VANTLE_VIDEO_STREAM_PROCS(PROC, SPARE) \
  PROC(LigoContainer*, NewObject, VantleVideoStreamNewObject, (LigoContainer* video)) \
  PROC(void, BeginDefinition, VantleVideoStreamBeginDefinition, (LigoContainer* video)) \
  PROC(void, EndDefinition, VantleVideoStreamEndDefinition, (LigoContainer* video)) \
  /* Fails with "Integer truncation" above 65535. */ \
  PROC(void, SetDimensions, VantleVideoStreamSetDimensions, (LigoContainer* video, uint32_t width, uint32_t height))
VANTLE_DECLARE_INTERFACE(VantleVideoStreamInterface, VANTLE_VIDEO_STREAM_PROCS);

/* A display object: how a character is to be placed. It is scaled, then rotated, then translated. SWF holds scale and
 * skew terms below 16384 and translations below 2^30 twips; a translation beyond is refused with "coordinate is out
 * of range". Once the object has an explicit matrix, Rotate, Scale and Translate refuse nothing, since no placement
 * uses them. */
#define VANTLE_OBJECT_PROCS(PROC, SPARE) \
  /* Adds to the rotation. */ \
  PROC(void, Rotate, VantleObjectRotate, (LigoContainer* object, float radians)) \
  /* Makes placements carry a matrix, and ignores its values. */ \
  PROC(void, Skew, VantleObjectSkew, (LigoContainer* object, float x, float y)) \
  /* Multiplies the scale. */ \
  PROC(void, Scale, VantleObjectScale, (LigoContainer* object, float x, float y)) \
  PROC(void, SetDepth, VantleObjectSetDepth, (LigoContainer* object, uint32_t depth)) \
  /* Adds to the translation. */ \
  PROC(void, Translate, VantleObjectTranslate, (LigoContainer* object, float dx, float dy)) \
  /* Overrides scale, rotation and translation for good. Null changes nothing. */ \
  PROC(void, SetMatrix, VantleObjectSetMatrix, (LigoContainer* object, const VantleMatrix* matrix)) \
  /* Only the next placement carries the name. */ \
  PROC(void, SetName, VantleObjectSetName, (LigoContainer* object, LigoStringAtom* name))
VANTLE_DECLARE_INTERFACE(VantleObjectInterface, VANTLE_OBJECT_PROCS);

#define VANTLE_BUTTON_PROCS(PROC, SPARE) \
  PROC(LigoContainer*, NewObject, VantleButtonNewObject, (LigoContainer* button)) \
  PROC(void, BeginDefinition, VantleButtonBeginDefinition, (LigoContainer* button)) \
  /* Does nothing until there is an up state. Over defaults to up, down to over, and the hit area to down. */ \
  PROC(void, EndDefinition, VantleButtonEndDefinition, (LigoContainer* button)) \
  PROC(void, SetDownMovie, VantleButtonSetDownMovie, (LigoContainer* button, LigoContainer* clip)) \
  PROC(void, SetOverMovie, VantleButtonSetOverMovie, (LigoContainer* button, LigoContainer* clip)) \
  PROC(void, SetUpMovie, VantleButtonSetUpMovie, (LigoContainer* button, LigoContainer* clip)) \
  /* Defines a rectangle in the animation. */ \
  PROC(void, SetHitArea, VantleButtonSetHitArea, \
       (LigoContainer* button, LigoContainer* animation, int32_t x1, int32_t y1, int32_t x2, int32_t y2))
VANTLE_DECLARE_INTERFACE(VantleButtonInterface, VANTLE_BUTTON_PROCS);

/* Format, rate, size and type are the codes of the DefineSound tag. */
#define VANTLE_EVENT_SOUND_PROCS(PROC, SPARE) \
  PROC(LigoContainer*, NewSoundObject, VantleEventSoundNewSoundObject, (LigoContainer* sound)) \
  PROC(void, BeginDefinition, VantleEventSoundBeginDefinition, (LigoContainer* sound)) \
  PROC(void, EndDefinition, VantleEventSoundEndDefinition, (LigoContainer* sound)) \
  /* Copies the bytes, also after the definition has ended. Null changes nothing. */ \
  PROC(void, SetSoundData, VantleEventSoundSetSoundData, (LigoContainer* sound, LigoSharedBuff* data)) \
  PROC(void, SetSampleCount, VantleEventSoundSetSampleCount, (LigoContainer* sound, uint32_t count)) \
  PROC(void, SetSoundFormat, VantleEventSoundSetSoundFormat, (LigoContainer* sound, uint32_t format)) \
  PROC(void, SetSoundRate, VantleEventSoundSetSoundRate, (LigoContainer* sound, uint32_t rate)) \
  PROC(void, SetSoundSize, VantleEventSoundSetSoundSize, (LigoContainer* sound, uint32_t size)) \
  PROC(void, SetSoundType, VantleEventSoundSetSoundType, (LigoContainer* sound, uint32_t type))
VANTLE_DECLARE_INTERFACE(VantleEventSoundInterface, VANTLE_EVENT_SOUND_PROCS);

#define VANTLE_SOUND_OBJECT_PROCS(PROC, SPARE) \
  /* An id above 65535 is refused when the sound is started or stopped. */ \
  PROC(void, SetSoundId, VantleSoundObjectSetSoundId, (LigoContainer* sound_object, uint32_t id))
VANTLE_DECLARE_INTERFACE(VantleSoundObjectInterface, VANTLE_SOUND_OBJECT_PROCS);

/* clang-format on */

#ifdef __cplusplus
}
#endif

#endif
