#include "app/globals.h"

pf::Transaction* sqlca = nullptr;
