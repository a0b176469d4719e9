-- Where the running scripts came from: the CDN's version 2 of the pack.
return { resVersion = 2, source = "cdn" }
