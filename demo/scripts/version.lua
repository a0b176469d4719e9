-- Where the running scripts came from: the app package's copy of the pack.
return { resVersion = 1, source = "package" }
