/* Vantle turns a host's drawing calls into SWF movies and Sketra packages. This header is all that a host includes.
 *
 * The module exports three functions. Everything else passes through the host's binder: the interfaces of
 * animation.h, port.h and callbacks.h are registered there, and those of ligo.h, nox.h, quor.h and qelt.h are looked up
 * there. No exception ever leaves the module.
 */
#ifndef VANTLE_VANTLE_H
#define VANTLE_VANTLE_H

#include "vantle/animation.h"
#include "vantle/callbacks.h"
#include "vantle/ligo.h"
#include "vantle/nox.h"
#include "vantle/port.h"
#include "vantle/qelt.h"
#include "vantle/quor.h"

#ifdef __cplusplus
extern "C" {
#endif

/* clang-format off */

enum { kVantleVersion = 0x10000 };

/* kVantleVersion. May be called at any time. Ordinal 2 on Windows. */
uint32_t VantleGetVersion(void);

/* Binds the binder's core services and registers the module's interfaces. Answers 1 when the module is usable, else 0;
 * it may then be called again, and VantleTerminate withdraws whatever was registered. A call after a successful one
 * only registers again. No other call into the module may be under way. Ordinal 3 on Windows. */
int32_t VantleInitialize(LigoAcquireProc acquire);

/* Unregisters the interfaces and gives back all host memory. Release every object of the module first; no other call
 * may be under way. Does nothing when the module is not started; it can be started again. Ordinal 4 on Windows. */
void VantleTerminate(void);

/* The interfaces that the module registers, in the order of registration. Each is INTERFACE(name, list). */
#define VANTLE_MAIN_INTERFACES(INTERFACE) \
  INTERFACE(QuorSWFNewPortInterface, QUOR_SWF_NEW_PORT_PROCS) \
  INTERFACE(QuorVantleInterface, QUOR_PORT_PROCS) \
  INTERFACE(QuorSWFGStatePortInterface, QUOR_SWF_GSTATE_PORT_PROCS) \
  INTERFACE(VantleAnimationInterface, VANTLE_ANIMATION_PROCS) \
  INTERFACE(VantleFrameInterface, VANTLE_FRAME_PROCS) \
  INTERFACE(VantleMovieClipInterface, VANTLE_MOVIE_CLIP_PROCS) \
  INTERFACE(VantleVideoStreamInterface, VANTLE_VIDEO_STREAM_PROCS) \
  INTERFACE(VantleObjectInterface, VANTLE_OBJECT_PROCS) \
  INTERFACE(VantleButtonInterface, VANTLE_BUTTON_PROCS) \
  INTERFACE(VantleEventSoundInterface, VANTLE_EVENT_SOUND_PROCS) \
  INTERFACE(VantleSoundObjectInterface, VANTLE_SOUND_OBJECT_PROCS) \
  INTERFACE(QuorSWFSymbolContextInterface, QUOR_SWF_SYMBOL_CONTEXT_PROCS) \
  INTERFACE(NewQuorSWFSymbolContextInterface, NEW_QUOR_SWF_SYMBOL_CONTEXT_PROCS)

#define VANTLE_ERROR_INTERFACES(INTERFACE) \
  INTERFACE(QuorVantleErrorStrategistInterface, QUOR_VANTLE_ERROR_STRATEGIST_PROCS) \
  INTERFACE(NewQuorVantleErrorObserverInterface, NEW_QUOR_VANTLE_ERROR_OBSERVER_PROCS) \
  INTERFACE(QuorVantleErrorObserverInterface, QUOR_VANTLE_ERROR_OBSERVER_PROCS) \
  INTERFACE(NewQuorVantleErrorResolverInterface, NEW_QUOR_VANTLE_ERROR_RESOLVER_PROCS) \
  INTERFACE(QuorVantleErrorResolverInterface, QUOR_VANTLE_ERROR_RESOLVER_PROCS)

/* clang-format on */

#ifdef __cplusplus
}
#endif

#endif
