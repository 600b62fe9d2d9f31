/* A host program in plain C that has never heard of the platform's application: it loads
 * LumeraDispatcher at run time, finds its two functions by name and drives the dispatcher
 * through its records from creation to stop. Exit code 0 when every answer was right.
 *   dispatcher_c_host <path of libLumeraDispatcher.so>
 */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* One type serves both functions, as they share their signature. It must match the exported
   declarations, since dlsym checks nothing. */
typedef int32_t (*RecordFn)(uint32_t type, uint32_t length, void* record);

/* Record types, answers and control values are repeated here by number because this program
   includes none of the library's headers. */
enum { kNoOperation = 0, kControl = 1, kGoodsData = 7, kWeighingState = 9, kDispatcherInfo = 10 };
enum { kOk = 0, kNoInstance = 19, kNotInitialised = 20 };
enum { kInit = 0, kStop = 4 };

/* Must have the library's layout: one double and four 32-bit fields, 24 bytes in all, which is
   also the length passed with the record. */
struct GoodsData {
    double price;
    uint32_t unit, pieceGoods, quantity, reserved;
};
/* Only cost is read; rest fills the record up to its full length of 64 bytes. */
struct WeighingState {
    double weight, tare, cost;
    uint32_t rest[10];
};

/* Mismatches are counted rather than ending the run, so one run reports them all. */
static int failures = 0;

static void Expect(int32_t got, int32_t wanted, const char* what) {
    if (got == wanted) return;
    fprintf(stderr, "dispatcher_c_host: %s answered %d, expected %d\n", what, (int)got, (int)wanted);
    ++failures;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: dispatcher_c_host <library>\n");
        return 2;
    }
    /* RTLD_NOW makes an unresolved symbol fail here instead of at a later call. */
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "dispatcher_c_host: %s\n", dlerror());
        return 1;
    }
    RecordFn get = (RecordFn)dlsym(library, "DispatcherGet");
    RecordFn set = (RecordFn)dlsym(library, "DispatcherSet");
    if (!get || !set) {
        fprintf(stderr, "dispatcher_c_host: the library lacks its functions\n");
        return 1;
    }

    struct WeighingState state;
    Expect(set(kNoOperation, 0, NULL), kOk, "the first call");
    /* The dispatcher exists by now but has not had kInit, so it must refuse with 20 and not with
       19. */
    Expect(get(kWeighingState, sizeof state, &state), kNotInitialised, "the state before initialisation");

    uint32_t control = kInit;
    Expect(set(kControl, sizeof control, &control), kOk, "initialise");
    /* 16-bit units, because the record begins with the version as UTF-16 text. */
    static uint16_t info[7248 / 2];
    Expect(get(kDispatcherInfo, sizeof info, info), kOk, "the versions");
    const uint16_t version[] = {'1', '.', '0', '.', '0', '.', '2', '2', 0};
    if (memcmp(info, version, sizeof version) != 0) {
        fprintf(stderr, "dispatcher_c_host: the interface version is not 1.0.0.22\n");
        ++failures;
    }
    /* Piece goods, quantity 2 at price 4.5: the cost must be 9.0. These values are exact in
       binary, so the plain comparison below holds. */
    struct GoodsData goods = {4.5, 0, 1, 2, 0};
    Expect(set(kGoodsData, sizeof goods, &goods), kOk, "the goods");
    Expect(get(kWeighingState, sizeof state, &state), kOk, "the state");
    if (state.cost != 9.0) {
        fprintf(stderr, "dispatcher_c_host: the cost of 2 pieces at 4.5 is %g\n", state.cost);
        ++failures;
    }

    control = kStop;
    Expect(set(kControl, sizeof control, &control), kOk, "stop");
    /* The same call that succeeded at the start must now answer 19: a stopped dispatcher is not
       made anew. */
    Expect(set(kNoOperation, 0, NULL), kNoInstance, "a call after the stop");
    return failures == 0 ? 0 : 1;
}
