# Each area adds its own target_sources block below; paths are relative to this folder's parent.
