// The storage layer's state record.
#include "storage/storage_state.h"

StorageState Storage;

void ResetStorageState() { Storage = StorageState{}; }
