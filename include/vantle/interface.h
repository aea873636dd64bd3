/* How interfaces are written down.
 *
 * An interface is a named table of C procedures. Each is listed once, as a macro that takes two macros:
 *
 *   PROC(result, Method, ProcName, (parameters))
 *       A procedure, found in the binder under the interface's name, "Method" and "ProcName".
 *   SPARE(Method, ProcName)
 *       A host procedure that the module fetches and never calls. Tables are fetched whole, so the binder must answer
 *       some address for it.
 *
 * The struct of typed pointers and the table of names both come from that list, in its order. A parameter without a
 * name is reserved: the module passes 0 and ignores what it is passed.
 *
 * References. "Owned" means that the receiver gets a reference and must release it; "borrowed" means that it gets
 * none. Arguments are borrowed unless a procedure says otherwise. A returned LigoError is owned, and null on success.
 */
#ifndef VANTLE_INTERFACE_H
#define VANTLE_INTERFACE_H

/* Any procedure. Cast it to its listed type before calling it. */
typedef void (*LigoProc)(void);

typedef struct LigoProcNameEntry {
  const char* method;
  const char* proc_name;
} LigoProcNameEntry;

/* NOLINTBEGIN(bugprone-macro-parentheses): the arguments are types and parameter lists. */
#define VANTLE_PROC_MEMBER(result, method, proc_name, parameters) result(*method) parameters;
#define VANTLE_SPARE_MEMBER(method, proc_name) LigoProc method;
#define VANTLE_PROC_NAMES(result, method, proc_name, parameters) {#method, #proc_name},
#define VANTLE_SPARE_NAMES(method, proc_name) {#method, #proc_name},

/* Declares the struct of an interface: one pointer for each entry of the list. */
#define VANTLE_DECLARE_INTERFACE(name, list)      \
  typedef struct name {                           \
    list(VANTLE_PROC_MEMBER, VANTLE_SPARE_MEMBER) \
  } name

/* Initialises an array of LigoProcNameEntry with the names of an interface, in the order of its struct. */
#define VANTLE_NAMES_OF(list) \
  { list(VANTLE_PROC_NAMES, VANTLE_SPARE_NAMES) }
/* NOLINTEND(bugprone-macro-parentheses) */

#endif
