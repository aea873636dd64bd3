/* Objects that the module makes from a host's callbacks, and the error strategist that consults them.
 *
 * Every procedure here passes a failure's message to LigoReportError and answers 0. A factory answers an owned
 * container, and takes charge of the client data whether it succeeds or not: `destroy` is called once, when the
 * container goes or before a failed factory returns. A null `destroy` means that there is nothing to destroy; any other
 * null callback is a failure. Conditions are Nox strings; a context is any Nox object, or null.
 */
#ifndef VANTLE_CALLBACKS_H
#define VANTLE_CALLBACKS_H

#include "vantle/ligo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* clang-format off */

typedef void (*VantleDestroyFn)(void* client);
typedef void (*VantleConditionFn)(void* client, LigoContainer* condition, LigoContainer* context);

/* Any answer but these two makes the condition fatal. */
enum { kVantleResolveIgnore = 0, kVantleResolveWarning = 1 };
typedef uint32_t (*VantleResolveFn)(void* client, LigoContainer* condition, LigoContainer* context);

/* Names the movie clip that carries a blend mode for which SWF has no number. Answers an owned atom or null, which is
 * used in place of the mode's own name when *use_name is set to 1; the flag is 0 on entry. It may read the port
 * that is asking, but not draw on it or change its state: such a call fails, and stores its error on the port. */
typedef LigoStringAtom* (*VantleSymbolNameFn)(void* client, LigoContainer* movie_clip, uint32_t blend_mode,
                                              uint32_t* use_name);

#define QUOR_SWF_SYMBOL_CONTEXT_PROCS(PROC, SPARE) \
  PROC(LigoStringAtom*, GetNameForBlendmodeSymbol, QuorSWFSymbolContextGetNameForBlendmodeSymbol, \
       (LigoContainer* context, LigoContainer* movie_clip, uint32_t blend_mode, uint32_t* use_name))
VANTLE_DECLARE_INTERFACE(QuorSWFSymbolContextInterface, QUOR_SWF_SYMBOL_CONTEXT_PROCS);

#define NEW_QUOR_SWF_SYMBOL_CONTEXT_PROCS(PROC, SPARE) \
  PROC(LigoContainer*, NewExternalQuorSWFSymbolContext, NewExternalQuorSWFSymbolContextProc, \
       (void* client, VantleDestroyFn destroy, VantleSymbolNameFn get_name))
VANTLE_DECLARE_INTERFACE(NewQuorSWFSymbolContextInterface, NEW_QUOR_SWF_SYMBOL_CONTEXT_PROCS);

/* Decides whether a condition is a warning or fatal, and tells its observers. */
#define QUOR_VANTLE_ERROR_STRATEGIST_PROCS(PROC, SPARE) \
  /* The resolver, which may be null, is asked about recoverable conditions that are in neither set. */ \
  PROC(LigoContainer*, NewQuorVantleErrorStrategist, QuorVantleErrorStrategistNewProc, (LigoContainer* resolver)) \
  /* Both take a Nox array of strings and answer 1. A string that is in both sets counts as an error. Strings \
     before a bad element stay added. */ \
  PROC(uint8_t, AddWarningConditions, QuorVantleErrorStrategistAddWarningConditions, \
       (LigoContainer* strategist, LigoContainer* conditions)) \
  PROC(uint8_t, AddErrorConditions, QuorVantleErrorStrategistAddErrorConditions, \
       (LigoContainer* strategist, LigoContainer* conditions)) \
  /* Both answer an owned array, greatest string first. */ \
  PROC(LigoContainer*, GetWarningConditions, QuorVantleErrorStrategistGetWarningConditions, \
       (LigoContainer* strategist)) \
  PROC(LigoContainer*, GetErrorConditions, QuorVantleErrorStrategistGetErrorConditions, (LigoContainer* strategist)) \
  /* Observers are told in the order of attachment. Attaching one twice, or removing a stranger, changes nothing. */ \
  PROC(void, AttachObserver, QuorVantleErrorStrategistAttachObserver, \
       (LigoContainer* strategist, LigoContainer* observer)) \
  PROC(void, RemoveObserver, QuorVantleErrorStrategistRemoveObserver, \
       (LigoContainer* strategist, LigoContainer* observer)) \
  /* Routes a condition; 0 means that it was fatal. After a fatal one, and from within an observer or the \
     resolver, it tells nobody and answers 1. An observer or the resolver may release the last reference to the \
     strategist: it lives until this returns. */ \
  PROC(uint8_t, Error, QuorVantleErrorStrategistError, \
       (LigoContainer* strategist, LigoContainer* condition, uint8_t recoverable, LigoContainer* context))
VANTLE_DECLARE_INTERFACE(QuorVantleErrorStrategistInterface, QUOR_VANTLE_ERROR_STRATEGIST_PROCS);

#define NEW_QUOR_VANTLE_ERROR_OBSERVER_PROCS(PROC, SPARE) \
  PROC(LigoContainer*, NewExternalQuorVantleErrorObserver, NewExternalQuorVantleErrorObserverProc, \
       (void* client, VantleDestroyFn destroy, VantleConditionFn warning, VantleConditionFn fatal_error))
VANTLE_DECLARE_INTERFACE(NewQuorVantleErrorObserverInterface, NEW_QUOR_VANTLE_ERROR_OBSERVER_PROCS);

#define QUOR_VANTLE_ERROR_OBSERVER_PROCS(PROC, SPARE) \
  PROC(void, Warning, QuorVantleErrorObserverWarning, \
       (LigoContainer* observer, LigoContainer* condition, LigoContainer* context)) \
  PROC(void, FatalError, QuorVantleErrorObserverFatalError, \
       (LigoContainer* observer, LigoContainer* condition, LigoContainer* context))
VANTLE_DECLARE_INTERFACE(QuorVantleErrorObserverInterface, QUOR_VANTLE_ERROR_OBSERVER_PROCS);

#define NEW_QUOR_VANTLE_ERROR_RESOLVER_PROCS(PROC, SPARE) \
  PROC(LigoContainer*, NewExternalQuorVantleErrorResolver, NewExternalQuorVantleErrorResolverProc, \
       (void* client, VantleDestroyFn destroy, VantleResolveFn resolve))
VANTLE_DECLARE_INTERFACE(NewQuorVantleErrorResolverInterface, NEW_QUOR_VANTLE_ERROR_RESOLVER_PROCS);

#define QUOR_VANTLE_ERROR_RESOLVER_PROCS(PROC, SPARE) \
  PROC(uint32_t, ResolveUnknownErrorType, QuorVantleErrorResolverResolveUnknownErrorType, \
       (LigoContainer* resolver, LigoContainer* condition, LigoContainer* context))
VANTLE_DECLARE_INTERFACE(QuorVantleErrorResolverInterface, QUOR_VANTLE_ERROR_RESOLVER_PROCS);

/* clang-format on */

#ifdef __cplusplus
}
#endif

#endif
