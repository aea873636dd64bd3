/* What the module expects of the host's interface binder, Ligo. Sizes, counts and positions have 64 bits. */
#ifndef VANTLE_LIGO_H
#define VANTLE_LIGO_H

#include <stdint.h>

#include "vantle/interface.h"

#ifdef __cplusplus
extern "C" {
#endif

/* clang-format off */

/* All four are opaque and reference-counted. */
typedef struct LigoContainer LigoContainer;   /* any object: the host's, or one of the module's in a wrapper */
typedef struct LigoError LigoError;           /* a message, a component name and a number */
typedef struct LigoStringAtom LigoStringAtom; /* an interned string */
typedef struct LigoSharedBuff LigoSharedBuff; /* a block of bytes */

/* The host's lookup function. Answers null for a procedure that the binder does not have. */
typedef LigoProc (*LigoAcquireProc)(const char* interface_name, const char* method, const char* proc_name);

/* The one thing that the module knows about a container: it holds this record at the offset that
 * GetOffsetToPrimaryInstance answers. Both strings are interned, and are compared as pointers. */
typedef struct LigoPrimaryInstance {
  const char* implementation; /* GetCString of the implementation atom that the container was made with */
  const char* signature;      /* the same for all containers whose GetMethod answers the same */
  void* instance;
} LigoPrimaryInstance;

/* The binder's own procedures, under the interface name "Ligo". Start-up fails unless all five are there. */
#define LIGO_BOOTSTRAP_PROCS(PROC, SPARE) \
  /* Answers non-zero on success. A name may be registered again. */ \
  PROC(int32_t, LigoRegisterProcAddress, LigoRegisterProcAddress, \
       (const char* interface_name, const char* method, const char* proc_name, LigoProc proc)) \
  /* Hears of failures that have no other way to the host. The text lives for the call. */ \
  PROC(void, LigoReportError, LigoReportError, (const char* message)) \
  /* Also called for names that were never registered. */ \
  PROC(void, LigoUnregisterInterface, LigoUnregisterInterface, (const char* interface_name)) \
  /* A counter that moves whenever procedures that were looked up may have gone. The module reads it atomically \
     before each use of a table, and fetches the table again when it has moved. */ \
  PROC(uint32_t*, LigoGetUnregisterCountAddr, LigoGetUnregisterCountAddr, (void)) \
  SPARE(LigoIsMultiThreaded, LigoIsMultiThreaded)
VANTLE_DECLARE_INTERFACE(Ligo, LIGO_BOOTSTRAP_PROCS);

/* Fetched at start-up. */
#define LIGO_CONTAINER_PROCS(PROC, SPARE) \
  /* Makes an owned container that calls destroy(instance) when its last reference goes. After a failure the \
     instance is still the caller's. */ \
  PROC(LigoError*, NewFullContainer, LigoNewFullContainerV5Proc, \
       (LigoContainer** result, void* instance, LigoStringAtom* implementation, void (*destroy)(void* instance), \
        LigoStringAtom* interface_name, void*, void*, void*)) \
  SPARE(NewContainer, LigoNewContainerV2Proc) \
  SPARE(CloneContainer, LigoCloneContainerProc) \
  /* Answers 0 when it refuses, as it does for null. */ \
  PROC(int32_t, AddRef, LigoAddRefContainerV2Proc, (LigoContainer* container)) \
  PROC(void, Release, LigoReleaseContainerProc, (LigoContainer* container)) \
  SPARE(DecrementWithoutDelete, LigoDecrementWithoutDeleteProc) \
  SPARE(DeleteUnownedContainer, LigoDeleteUnownedContainerProc) \
  /* Lets GetMethod find the procedures of one more registered interface on this container. */ \
  PROC(LigoError*, RegisterInterface, LigoRegisterInterfaceV2Proc, \
       (LigoContainer* container, LigoStringAtom* interface_name)) \
  SPARE(RegisterInstance, LigoRegisterInstanceV2Proc) \
  /* Finds a procedure among the container's interfaces. One that is missing is null or, unless it is optional, an \
     error. */ \
  PROC(LigoError*, GetMethod, LigoGetMethodV3Proc, \
       (LigoProc* result, LigoContainer* container, LigoStringAtom* method, LigoStringAtom* proc_name, \
        uint32_t optional)) \
  SPARE(GetParentMethod, LigoGetParentMethodV2Proc) \
  /* The container's instance of that implementation. Null when it has none, or is null itself. */ \
  PROC(void*, GetInstance, LigoGetInstanceProc, (LigoContainer* container, LigoStringAtom* implementation)) \
  /* The same, but no instance is an error. */ \
  PROC(LigoError*, NGetInstance, LigoNGetInstanceProc, \
       (void** result, LigoContainer* container, LigoStringAtom* implementation)) \
  SPARE(GetSignature, LigoGetSignatureProc) \
  SPARE(DebugGetRefCountAddr, LigoGetRefCountAddrProc) \
  /* Where LigoPrimaryInstance lies in every container, in bytes from the handle. */ \
  PROC(int32_t, GetOffsetToPrimaryInstance, LigoGetOffsetToPrimaryInstProc, (void))
VANTLE_DECLARE_INTERFACE(LigoContainerInterface, LIGO_CONTAINER_PROCS);

/* The out-of-memory error has this component and this number, and is the core error of that number. */
#define LIGO_CORE_COMPONENT "Varn"
enum { kLigoOutOfMemoryId = 1 };

/* Fetched at start-up. */
#define LIGO_ERROR_PROCS(PROC, SPARE) \
  /* An owned error. When there is no memory for it, the out-of-memory error. */ \
  PROC(LigoError*, NewError, LigoNewErrorProc, \
       (const char* message, const char* component, uint32_t id, void*, void*)) \
  /* An owned reference to core error 0 or 1. */ \
  PROC(LigoError*, GetCoreError, LigoGetCoreErrorProc, (uint32_t number)) \
  PROC(void, AddRef, LigoAddRefErrorProc, (LigoError* error)) \
  PROC(void, Release, LigoReleaseErrorProc, (LigoError* error)) \
  /* Both atoms are borrowed from the error. */ \
  PROC(LigoStringAtom*, GetErrorMessage, LigoGetErrorMessageProc, (LigoError* error)) \
  PROC(LigoStringAtom*, GetComponent, LigoGetErrorComponentProc, (LigoError* error)) \
  PROC(uint32_t, GetID, LigoGetErrorIDProc, (LigoError* error)) \
  SPARE(GetErrorInfo, LigoGetErrorInfoProc)
VANTLE_DECLARE_INTERFACE(LigoErrorInterface, LIGO_ERROR_PROCS);

/* Fetched at start-up. Equal strings give the same atom and the same C string. */
#define LIGO_STRING_PROCS(PROC, SPARE) \
  /* An owned atom; null when there is no memory. */ \
  PROC(LigoStringAtom*, NewStringAtom, LigoNewStringAtomProc, (const char* text)) \
  /* Releases one reference. */ \
  PROC(void, DeleteStringAtom, LigoDeleteStringAtomProc, (LigoStringAtom* atom)) \
  PROC(const char*, GetCString, LigoGetCStringProc, (LigoStringAtom* atom)) \
  PROC(void, AddRef, LigoAddRefStringAtomProc, (LigoStringAtom* atom))
VANTLE_DECLARE_INTERFACE(LigoStringInterface, LIGO_STRING_PROCS);

/* Fetched at start-up. All of the module's own memory comes from here. */
#define LIGO_MEMORY_PROCS(PROC, SPARE) \
  /* A block aligned for any type; null when there is no memory. */ \
  PROC(void*, Alloc, LigoMemAllocProc, (uint64_t size)) \
  /* Keeps the contents up to the smaller size. The block may be null. After a null answer it is unchanged. */ \
  PROC(void*, Realloc, LigoMemReallocProc, (void* block, uint64_t size)) \
  PROC(void, Free, LigoMemFreeProc, (void* block)) \
  SPARE(GetBlockSize, LigoMemGetBlockSizeProc)
VANTLE_DECLARE_INTERFACE(LigoMemoryInterface, LIGO_MEMORY_PROCS);

#define LIGO_SHARED_BUFF_PROCS(PROC, SPARE) \
  /* An owned buffer; null when there is no memory. With null data, which is what the module passes, the binder \
     provides storage aligned for any type. Otherwise it calls release(data), if given, when the buffer goes. */ \
  PROC(LigoSharedBuff*, NewBuffer, LigoSharedBuffNewBufferV3Proc, \
       (uint64_t size, void* data, void (*release)(void* data), void*, void*)) \
  SPARE(DeleteUnowned, LigoSharedBuffDelUnownedProc) \
  PROC(void, AddRef, LigoSharedBuffAddRefProc, (LigoSharedBuff* buffer)) \
  PROC(void, Release, LigoSharedBuffReleaseProc, (LigoSharedBuff* buffer)) \
  PROC(void*, GetBuffer, LigoSharedBuffGetBufferProc, (LigoSharedBuff* buffer)) \
  PROC(uint64_t, GetSize, LigoSharedBuffGetSizeProc, (LigoSharedBuff* buffer))
VANTLE_DECLARE_INTERFACE(LigoSharedBuffInterface, LIGO_SHARED_BUFF_PROCS);

/* A positionable stream has the procedures of all three stream interfaces below. */
#define LIGO_STREAM_FACTORY_PROCS(PROC, SPARE) \
  /* An owned, empty stream that grows as it is written. */ \
  PROC(LigoError*, NewPositionableMemoryStream, LigoNewPositionableMemoryStreamProc, (LigoContainer** result)) \
  /* An owned stream that reads and writes the buffer's bytes, starting at position 0. */ \
  PROC(LigoError*, NewPositionableBufferStream, LigoNewPositionableBufferStreamProc, \
       (LigoContainer** result, LigoSharedBuff* buffer)) \
  SPARE(NewPositionableFileStream, LigoNewPositionableFileStreamProc) \
  SPARE(NewClientSimpleStream, LigoNewClientSimpleStreamProc) \
  SPARE(NewClientRewindableStream, LigoNewClientRewindableStreamProc) \
  SPARE(NewClientPositionableStream, LigoNewClientPositionableStreamProc)
VANTLE_DECLARE_INTERFACE(LigoStreamFactoryInterface, LIGO_STREAM_FACTORY_PROCS);

/* Found on a stream through GetMethod. */
#define LIGO_SIMPLE_STREAM_PROCS(PROC, SPARE) \
  /* Reads fewer bytes than wanted only at the end of the stream. */ \
  PROC(LigoError*, Read, LigoSimpleStreamReadProc, \
       (LigoContainer* stream, uint64_t* count, void* buffer, uint64_t wanted)) \
  /* Writes all the bytes, or fails. */ \
  PROC(LigoError*, Write, LigoSimpleStreamWriteProc, (LigoContainer* stream, const void* data, uint64_t count))
VANTLE_DECLARE_INTERFACE(LigoSimpleStream, LIGO_SIMPLE_STREAM_PROCS);

/* Found on a stream through GetMethod. */
#define LIGO_REWINDABLE_STREAM_PROCS(PROC, SPARE) \
  SPARE(CreateIndependentlyRewindableStream, LigoRewindableStreamCreateIndependentlyRewindableStreamProc) \
  SPARE(Rewind, LigoRewindableStreamRewindProc)
VANTLE_DECLARE_INTERFACE(LigoRewindableStream, LIGO_REWINDABLE_STREAM_PROCS);

enum { kLigoSeekFromStart = 0, kLigoSeekFromEnd = 2 };

/* Found on a stream through GetMethod. */
#define LIGO_POSITIONABLE_STREAM_PROCS(PROC, SPARE) \
  SPARE(CreateIndependentlyPositionableStream, LigoPositionableStreamCreateIndependentlyPositionableStreamProc) \
  /* The current position, from the start of the stream. */ \
  PROC(LigoError*, Mark, LigoPositionableStreamMarkProc, (LigoContainer* stream, uint64_t* position)) \
  PROC(LigoError*, Seek, LigoPositionableStreamSeekProc, (LigoContainer* stream, int64_t position, uint32_t origin))
VANTLE_DECLARE_INTERFACE(LigoPositionableStream, LIGO_POSITIONABLE_STREAM_PROCS);

/* Every interface above, as INTERFACE(name, list). */
#define LIGO_INTERFACES(INTERFACE) \
  INTERFACE(Ligo, LIGO_BOOTSTRAP_PROCS) \
  INTERFACE(LigoContainerInterface, LIGO_CONTAINER_PROCS) \
  INTERFACE(LigoErrorInterface, LIGO_ERROR_PROCS) \
  INTERFACE(LigoStringInterface, LIGO_STRING_PROCS) \
  INTERFACE(LigoMemoryInterface, LIGO_MEMORY_PROCS) \
  INTERFACE(LigoSharedBuffInterface, LIGO_SHARED_BUFF_PROCS) \
  INTERFACE(LigoStreamFactoryInterface, LIGO_STREAM_FACTORY_PROCS) \
  INTERFACE(LigoSimpleStream, LIGO_SIMPLE_STREAM_PROCS) \
  INTERFACE(LigoRewindableStream, LIGO_REWINDABLE_STREAM_PROCS) \
  INTERFACE(LigoPositionableStream, LIGO_POSITIONABLE_STREAM_PROCS)

/* clang-format on */

#ifdef __cplusplus
}
#endif

#endif
