/* What the module expects of the host's object model, Nox. Its objects are containers. */
#ifndef VANTLE_NOX_H
#define VANTLE_NOX_H

#include "vantle/ligo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* clang-format off */

/* Found on every object through GetMethod. */
#define NOX_OBJECT_PROCS(PROC, SPARE) \
  SPARE(Clone, NoxObjectCloneProc) \
  SPARE(IsEqual, NoxObjectIsEqualProc)
VANTLE_DECLARE_INTERFACE(NoxObject, NOX_OBJECT_PROCS);

#define NOX_NUMBER_PROCS(PROC, SPARE) \
  SPARE(NewNoxNumber, NoxNumberNewNoxNumberProc) \
  SPARE(IsNoxNumber, NoxNumberIsNoxNumberProc) \
  PROC(double, Get, NoxNumberGetProc, (LigoContainer* number))
VANTLE_DECLARE_INTERFACE(NoxNumberInterface, NOX_NUMBER_PROCS);

#define NOX_STRING_PROCS(PROC, SPARE) \
  /* An owned string; null when there is no memory. */ \
  PROC(LigoContainer*, NewNoxString, NoxStringNewNoxStringProc, (const char* text)) \
  PROC(int32_t, IsNoxString, NoxStringIsNoxStringProc, (LigoContainer* object)) \
  /* Valid while the string lives. Null for an object that is no string. */ \
  PROC(const char*, Get, NoxStringGetProc, (LigoContainer* string))
VANTLE_DECLARE_INTERFACE(NoxStringInterface, NOX_STRING_PROCS);

#define NOX_ARRAY_PROCS(PROC, SPARE) \
  /* An owned, empty array; null when there is no memory. */ \
  PROC(LigoContainer*, NewNoxArray, NoxArrayNewNoxArrayProc, (void)) \
  PROC(int32_t, IsNoxArray, NoxArrayIsNoxArrayProc, (LigoContainer* object)) \
  /* The element, borrowed; null when there is none. */ \
  PROC(LigoContainer*, GetAt, NoxArrayGetAtProc, (LigoContainer* array, uint32_t index, void*, void*, uint32_t)) \
  /* 0 for an object that is no array. */ \
  PROC(uint32_t, Count, NoxArrayCountProc, (LigoContainer* array)) \
  SPARE(SetAt, NoxArraySetAtProc) \
  /* The array takes a reference of its own. */ \
  PROC(void, Append, NoxArrayAppendProc, (LigoContainer* array, LigoContainer* object)) \
  SPARE(Remove, NoxArrayRemoveProc)
VANTLE_DECLARE_INTERFACE(NoxArrayInterface, NOX_ARRAY_PROCS);

#define NOX_DICT_PROCS(PROC, SPARE) \
  SPARE(NewNoxDict, NoxDictNewNoxDictProc) \
  PROC(int32_t, IsNoxDict, NoxDictIsNoxDictProc, (LigoContainer* object)) \
  /* The value, borrowed; null when there is none. */ \
  PROC(LigoContainer*, Get, NoxDictGetProc, (LigoContainer* dictionary, LigoStringAtom* key, void*, void*, uint32_t)) \
  SPARE(DeepGet, NoxDictDeepGetProc) \
  SPARE(Put, NoxDictPutProc) \
  SPARE(Remove, NoxDictRemoveProc)
VANTLE_DECLARE_INTERFACE(NoxDictInterface, NOX_DICT_PROCS);

/* Every interface above, as INTERFACE(name, list). */
#define NOX_INTERFACES(INTERFACE) \
  INTERFACE(NoxObject, NOX_OBJECT_PROCS) \
  INTERFACE(NoxNumberInterface, NOX_NUMBER_PROCS) \
  INTERFACE(NoxStringInterface, NOX_STRING_PROCS) \
  INTERFACE(NoxArrayInterface, NOX_ARRAY_PROCS) \
  INTERFACE(NoxDictInterface, NOX_DICT_PROCS)

/* clang-format on */

#ifdef __cplusplus
}
#endif

#endif
