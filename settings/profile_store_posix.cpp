// The backend of systems without the profile-string functions: our own
// reader and writer.
#include "profile_store.h"

ProfileStore& system_profile_store() { return own_profile_store(); }
