/* A host program in plain C that has never heard of the platform's application: it loads
 * libEtikon.so at run time, takes the class factory from DllGetClassObject and calls the
 * control through its binary interface only (vtable slots), loading and drawing a label.
 * Exit code 0 when every call completed with the expected status.
 *   etikon_c_host <path of libEtikon.so> <label template (.lpr)>
 */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

typedef int32_t HRESULT;
typedef struct {
    uint32_t d1;
    uint16_t d2, d3;
    uint8_t d4[8];
} GUID;
typedef struct Object {
    void** vtbl;
} Object;

static const GUID kClsidCreateLabel = {0x03CA02ED, 0x6A7E, 0x4FD9, {0x90, 0xB6, 0xD8, 0x48, 0x0B, 0x61, 0xE1, 0x3A}};
static const GUID kIidClassFactory = {0x00000001, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
static const GUID kIidCreateLabel4 = {0x7E5BD392, 0x13D1, 0x4083, {0xB6, 0xB8, 0x81, 0x12, 0x48, 0xA2, 0xFE, 0xB4}};
static const GUID kIidNull = {0, 0, 0, {0}};

/* Slots: IUnknown 0-2, IDispatch 3-6, then the members in the order of the method table. */
enum {
    kRelease = 2, kGetTypeInfoCount = 3, kGetTypeInfo = 4, kGetIDsOfNames = 5,
    kCreateInstance = 3,                          /* IClassFactory */
    kLoadLabel = 7, kCreateImage = 8, kPutWeight = 11, kPutName = 16,
    kGetTypeAttr = 3, kReleaseTypeAttr = 19,      /* ITypeInfo */
};
enum { kTypeAttrFuncs = 48 };                     /* offset of cFuncs in TYPEATTR */

typedef HRESULT (*GetClassObjectFn)(const GUID*, const GUID*, void**);
typedef uint32_t (*ReleaseFn)(Object*);
typedef HRESULT (*CreateInstanceFn)(Object*, Object*, const GUID*, void**);
typedef HRESULT (*TextResFn)(Object*, uint16_t*, int32_t*);
typedef HRESULT (*ResFn)(Object*, int32_t*);
typedef HRESULT (*PutDoubleFn)(Object*, double);
typedef HRESULT (*PutTextFn)(Object*, uint16_t*);
typedef HRESULT (*CountFn)(Object*, uint32_t*);
typedef HRESULT (*TypeInfoFn)(Object*, uint32_t, uint32_t, Object**);
typedef HRESULT (*IdsOfNamesFn)(Object*, const GUID*, uint16_t**, uint32_t, uint32_t, int32_t*);
typedef HRESULT (*TypeAttrFn)(Object*, void**);
typedef void (*ReleaseTypeAttrFn)(Object*, void*);

/* A text of the binary interface: its byte count before the characters, NUL ended. The
 * control only borrows it for the call. */
typedef struct {
    uint32_t bytes;
    uint16_t chars[1024];
} Text;

static uint16_t* MakeText(Text* t, const char* ascii) {
    size_t n = strlen(ascii);
    if (n >= sizeof t->chars / sizeof t->chars[0]) n = sizeof t->chars / sizeof t->chars[0] - 1;
    for (size_t i = 0; i < n; ++i) t->chars[i] = (unsigned char)ascii[i];
    t->chars[n] = 0;
    t->bytes = (uint32_t)(2 * n);
    return t->chars;
}

static int failures = 0;

static void Expect(long got, long wanted, const char* what) {
    if (got == wanted) return;
    fprintf(stderr, "etikon_c_host: %s gave %ld, expected %ld\n", what, got, wanted);
    ++failures;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: etikon_c_host <library> <template>\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "etikon_c_host: %s\n", dlerror());
        return 1;
    }
    GetClassObjectFn getClassObject = (GetClassObjectFn)dlsym(library, "DllGetClassObject");
    if (!getClassObject) {
        fprintf(stderr, "etikon_c_host: no DllGetClassObject\n");
        return 1;
    }
    Object* factory = NULL;
    Expect(getClassObject(&kClsidCreateLabel, &kIidClassFactory, (void**)&factory), 0, "DllGetClassObject");
    if (!factory) return 1;
    Object* label = NULL;
    Expect(((CreateInstanceFn)factory->vtbl[kCreateInstance])(factory, NULL, &kIidCreateLabel4, (void**)&label), 0,
           "CreateInstance");
    ((ReleaseFn)factory->vtbl[kRelease])(factory);
    if (!label) return 1;

    /* The label: a template with texts, drawn with its fonts. */
    static Text path, name;
    int32_t res = 99;
    Expect(((TextResFn)label->vtbl[kLoadLabel])(label, MakeText(&path, argv[2]), &res), 0, "LoadLabel");
    Expect(res, 0, "LoadLabel's Res");
    Expect(((PutTextFn)label->vtbl[kPutName])(label, MakeText(&name, "Cheese")), 0, "Name");
    Expect(((PutDoubleFn)label->vtbl[kPutWeight])(label, 0.512), 0, "Weight");
    res = 99;
    Expect(((ResFn)label->vtbl[kCreateImage])(label, &res), 0, "CreateImage");
    Expect(res, 0, "CreateImage's Res");
    static Text missing;
    res = 99;
    Expect(((TextResFn)label->vtbl[kLoadLabel])(label, MakeText(&missing, "/nonexistent/none.lpr"), &res), 0,
           "LoadLabel of a missing file");
    if (res == 0) {
        fprintf(stderr, "etikon_c_host: a missing template loaded\n");
        ++failures;
    }

    /* The type information: a member's name to its dispatch id, and the last interface. */
    static Text member;
    uint16_t* names[] = {MakeText(&member, "createimage")};
    int32_t id = 0;
    Expect(((IdsOfNamesFn)label->vtbl[kGetIDsOfNames])(label, &kIidNull, names, 1, 0, &id), 0, "GetIDsOfNames");
    Expect(id, 3, "the dispatch id of CreateImage");
    uint32_t count = 0;
    Expect(((CountFn)label->vtbl[kGetTypeInfoCount])(label, &count), 0, "GetTypeInfoCount");
    Expect((long)count, 1, "the number of type descriptions");
    Object* info = NULL;
    Expect(((TypeInfoFn)label->vtbl[kGetTypeInfo])(label, 0, 0, &info), 0, "GetTypeInfo");
    if (info) {
        void* attr = NULL;
        Expect(((TypeAttrFn)info->vtbl[kGetTypeAttr])(info, &attr), 0, "GetTypeAttr");
        if (attr) {
            Expect(*(uint16_t*)((char*)attr + kTypeAttrFuncs), 7, "the members ICreateLabel4 adds");
            ((ReleaseTypeAttrFn)info->vtbl[kReleaseTypeAttr])(info, attr);
        }
        ((ReleaseFn)info->vtbl[kRelease])(info);
    }

    Expect((long)((ReleaseFn)label->vtbl[kRelease])(label), 0, "the last Release");
    return failures == 0 ? 0 : 1;
}
