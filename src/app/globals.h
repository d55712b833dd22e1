#pragma once
// The program's global objects. The application object's create makes them and
// destroy releases them; the message object lives in the runtime (pf::message()).
#include "platform/db/transaction.h"

// The one database transaction of the program.
extern pf::Transaction* sqlca;
