#pragma once

// The component types of the inbox and the prompts, for the screens' prefab files.
void RegisterMessageTypes();
