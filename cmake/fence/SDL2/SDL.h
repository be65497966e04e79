// Stand-in that fences the game, content and app layers off this backend.
#error \
    "game, content and app code reach the engine through src/platform headers only; this backend header belongs to a platform library"
