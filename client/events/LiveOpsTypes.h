#pragma once

// The live-operations managers' component types, for the main scene's file.
void RegisterLiveOpsTypes();
