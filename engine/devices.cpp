// Display and input devices: being written.
